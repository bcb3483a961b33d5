// The game on the desktop: the platform owns main, the game's WinMain runs
// inside it, and its answer is the exit code.
#include "platform/desktop.h"
#include "platform/core.h"

int main() {
  platform::InstallBackend(platform::desktop::MakeBackend());
  int exitCode = platform::RunGame();
  // The window closes and the claim on the game is given up before the
  // process ends, not at some point of its static teardown.
  platform::InstallBackend(nullptr);
  return exitCode;
}
