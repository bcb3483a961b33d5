// The shell's full-screen switches.
#include "DeviceState.h"

using namespace platform::core;

namespace {

// Each shell item has a show and a hide flag; hiding wins when both are set.
void Apply(DWORD state, DWORD show, DWORD hide, bool& shown) {
  if (state & show) shown = true;
  if (state & hide) shown = false;
}

}  // namespace

BOOL SHFullScreen(HWND window, DWORD state) {
  TraceCall("SHFullScreen", window, state);
  State& device = Device();
  if (!window || window != device.gameWindow) return FALSE;
  platform::ShellState& shell = device.shell;
  Apply(state, SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR, shell.taskbarButtons);
  Apply(state, SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON, shell.sipButton);
  Apply(state, SHFS_SHOWSTARTICON, SHFS_HIDESTARTICON, shell.startIcon);
  return TRUE;
}

namespace platform {

const ShellState& Shell() { return core::Device().shell; }

}  // namespace platform
