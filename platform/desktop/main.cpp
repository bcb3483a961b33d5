// The game on the desktop: the platform owns main, the game's WinMain runs
// inside it, and its answer is the exit code. "--record FILE" records the
// run as a replay; "--play FILE" shows a replay, which its viewer's keys
// pause, step, speed up or slow down and seek; "--version"
// says which release it is.
#include <iostream>
#include <string>

#include "platform/core.h"
#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/replay.h"

int main(int argc, char** argv) {
  // The game's name, whatever its executable is called.
  platform::process::SetProgramName("skyfall");
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "game " SKYFALL_VERSION "\n";
    return 0;
  }
  std::string option = argc == 3 ? argv[1] : "";
  if (option == "--play") {
    return platform::desktop::WatchReplay(argv[2], std::cout, std::cerr, platform::RunGame);
  }
  platform::replay::Recording recording{platform::desktop::MakeBackend(), nullptr};
  if (option == "--record") {
    platform::Result started =
        platform::replay::StartRecording(argv[2], std::move(recording.backend), recording);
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
