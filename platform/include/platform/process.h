// The host process as backends that run on it see it: its clock, its sleep,
// where its executable lies, its files and its stderr. The core never calls these; a backend that
// runs on this machine hands them to the core through its own methods.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::process {

// Milliseconds of a steady clock, wrapping modulo 2^32.
uint32_t Milliseconds();
// The same clock's milliseconds with their fraction, not wrapped.
double PreciseMilliseconds();
// Waits this many milliseconds of real time.
void SleepMilliseconds(uint32_t milliseconds);
// The path of the running executable, however long; empty when the host
// does not say.
std::string ExecutablePath();
// The folder of a host path, with its closing slash ("/a/b/game" gives
// "/a/b/"); empty for a path with no slash. The game's files lie in its
// executable's folder.
std::string FolderOf(const std::string& path);
// The whole of a regular file of at most maxBytes, read without waiting on
// anything that is not one (a FIFO, a device, a folder). False with the
// reason: "missing", "not a regular file", "larger than N bytes", or the
// system's own words.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data,
                     std::string& reason);
// One line on stderr for whoever started the game: "skyfall: <message>".
void Warn(const std::string& message);

// What every backend that runs as a process here shares: the game's files
// are the host's regular files, and what the device reports goes to stderr.
class ProcessBackend : public Backend {
 public:
  bool ReadFile(const std::string& hostPath, size_t maxBytes, std::vector<uint8_t>& data,
                std::string& reason) override {
    return ReadRegularFile(hostPath, maxBytes, data, reason);
  }
  void Report(const std::string& message) override { Warn(message); }
};

}  // namespace platform::process
