// The game on the desktop: the platform owns main, the game's WinMain runs
// inside it, and its answer is the exit code. The command line is read
// first (GameCommandLine), and a bad one ends it before a window opens or a
// file is written.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/replay.h"

int main(int argc, char** argv) {
  // The game's name, whatever its executable is called.
  platform::process::SetProgramName("skyfall");
  platform::desktop::GameArguments given;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (std::optional<int> answered = platform::process::Answer(
          platform::desktop::GameCommandLine(given), arguments, std::cout, std::cerr)) {
    return *answered;
  }
  // The files named on the command line are the user's, from the folder the
  // game was started in; what the game writes of its own goes to its folder.
  given.play = platform::process::WholePath(given.play);
  given.record = platform::process::WholePath(given.record);
  platform::process::EnterFilesFolder("Skyfall", "log.txt");
  if (!given.play.empty()) {
    return platform::desktop::WatchReplay(given.play, std::cout, std::cerr, platform::RunGame);
  }
  using platform::port::KeyMap;
  platform::replay::Recording recording{
      platform::desktop::MakeBackend(given.deviceKeys ? KeyMap::Device : KeyMap::Player), nullptr};
  if (!given.record.empty()) {
    platform::Result started =
        platform::replay::StartRecording(given.record, std::move(recording.backend), recording);
    if (!started.ok) {
      platform::process::Warn(started.reason);
      return 2;
    }
  }
  platform::InstallBackend(std::move(recording.backend));
  int exitCode = platform::RunGame();
  platform::Result finished = recording.finish ? recording.finish() : platform::Result();
  if (!finished.ok) {
    platform::process::Warn(finished.reason);
    exitCode = exitCode ? exitCode : 1;
  }
  // The window closes, the claim on the game is given up and a replay is
  // finished before the process ends, not at some point of its static
  // teardown.
  platform::InstallBackend(nullptr);
  return exitCode;
}
