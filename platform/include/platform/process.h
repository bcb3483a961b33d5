// The host process as backends that run on it see it: its clock, its sleep,
// where its executable lies, its files and its stderr. The core never calls these; a backend that
// runs on this machine hands them to the core through its own methods.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/result.h"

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
// The system's own words for the failure of its last call (errno, or
// GetLastError on Windows), without a closing full stop.
std::string LastFailure();
// The whole of a regular file of at most maxBytes, read without waiting on
// anything that is not one (a FIFO, a device, a folder). A failure with the
// reason: "missing", "not a regular file", "larger than N bytes", or the
// system's own words.
Result ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& data);

// The whole path of a host path, from the current folder when it is not
// whole already; empty stays empty.
std::string WholePath(const std::string& path);
// Makes the folder a program keeps its files in (the log, and what it
// writes beside it) the current one, named by one of those files. On
// Windows that is the executable's folder when `file` can be written there
// (the portable zip), else the user's own %LOCALAPPDATA%\<folder>, made
// when missing; failing both, the folder it was started in. On Linux, where
// the installed launcher starts the game in its state folder, it is always
// the folder it was started in.
void EnterFilesFolder(const std::string& folder, const std::string& file);

// ---- What the program says to whoever started it
// The name every line starts with, set once as the program starts, before
// it says anything ("skyfall", "game-sim"); until then the executable's
// file name.
void SetProgramName(const std::string& name);
// "<program>: <message>" and its newline: the one shape of those lines, on
// stderr or on a stream that stands for it.
std::string Line(const std::string& message);
// Writes a whole line on stderr with write(2) alone, so it is safe where
// nothing may be allocated or locked (an X error handler, a signal).
void WriteLine(const std::string& line);
// Line(message), on stderr.
void Warn(const std::string& message);

// ---- Another program, started from this one
// A program run in a folder, its standard output and error going to files
// there (an empty name: to nowhere). What starts game-sim for a test starts
// it this way on every host. One still running when this goes is killed.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& arguments,
        const std::string& folder, const std::string& out, const std::string& err);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Whether it started; the reason it did not is in LastFailure().
  bool Started() const { return started; }
  // Waits up to this long for it to end: its exit status once it has (as a
  // shell gives it: kKilled once Kill stopped it); nothing while it runs.
  std::optional<int> Wait(uint32_t milliseconds);
  // Stops it at once, with no chance to tidy up, unless it has ended.
  void Kill();

  static constexpr int kKilled = 128 + 9;

 private:
  intptr_t handle = -1;  // the host's: a process id, or a process handle
  bool started = false;
  std::optional<int> status;
};

// What every backend that runs as a process here shares: the game's files
// are the host's regular files, and what the device reports goes to stderr.
class ProcessBackend : public Backend {
 public:
  Result ReadFile(const std::string& hostPath, size_t maxBytes,
                  std::vector<uint8_t>& data) override {
    return ReadRegularFile(hostPath, maxBytes, data);
  }
  void Report(const std::string& message) override { Warn(message); }
};

}  // namespace platform::process
