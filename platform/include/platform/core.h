// What the platform's own code (main functions, backends, tests) may ask of
// the core beyond the device API: installing a backend, and reading the state
// that the device calls leave behind. The game never includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device.h"
#include "platform/backend.h"

namespace platform {

// Makes this backend the one the device calls reach, and resets the core to a
// freshly powered-on device: no windows, empty queue, shell visible, empty
// trace. Passing null installs the null backend.
void InstallBackend(std::unique_ptr<Backend> backend);
// The installed backend (the null backend when none was installed).
Backend& CurrentBackend();

// One recorded device call.
struct TraceEntry {
  uint32_t tick;
  std::string name;       // "CreateWindowExW"
  std::string arguments;  // "0 MyClass MyGame 268435456 0 0 240 320"
};
// Recording is off after InstallBackend; it costs nothing while off.
void SetTracing(bool on);
const std::vector<TraceEntry>& Trace();
std::string FormatTrace();  // one line per call: "<tick> <name> <arguments>"

// The shell's state, as a player of the device would see it.
struct ShellState {
  bool taskbarVisible = true;    // the "HHTaskbar" window is shown
  bool taskbarButtons = true;    // SHFullScreen: taskbar area shown
  bool sipButton = true;         // SHFullScreen: input panel button shown
  bool startIcon = true;         // SHFullScreen: start icon shown
};
const ShellState& Shell();

// The game display.
struct DisplayState {
  bool open = false;        // between GXOpenDisplay and GXCloseDisplay
  bool suspended = false;   // after GXSuspend, until GXResume
  bool inputOpen = false;   // GXOpenInput was called
  int framesShown = 0;      // GXEndDraw calls
  int closeCalls = 0;       // GXCloseDisplay calls
};
const DisplayState& Display();
// What the last GXEndDraw showed: 240 x 320 RGB565, rows top first.
const std::vector<uint16_t>& DisplayMemory();

// Every PlaySoundW call, in order.
struct SoundStart {
  uint32_t tick;
  std::string hostPath;
  uint32_t flags;
};
const std::vector<SoundStart>& Sounds();

// The game's window, or null before CreateWindowExW succeeded.
HWND GameWindow();
// Whether SetForegroundWindow raised another copy's window.
bool OtherInstanceRaised();

// Device paths: root "\", separator "\". "\home\me\x.png" <-> "/home/me/x.png".
std::string ToHostPath(const std::wstring& devicePath);
std::wstring ToDevicePath(const std::string& hostPath);

// Runs the game's entry function with the installed backend, as main does.
int RunGame();

}  // namespace platform
