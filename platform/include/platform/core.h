// What the platform's own code (main functions, backends, tests) may ask of
// the core beyond the device API: installing a backend, and reading the state
// that the device calls leave behind. The game never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "device.h"
#include "platform/backend.h"

// Values of the device the game never names but the platform and its tests
// do: the answers it gives, the keys a backend passes on, the message
// parameters it builds.
#define FALSE 0
#define WA_ACTIVE 1
#define PM_NOREMOVE 0
#define SW_SHOWNORMAL 1
// Display format flags reported by GXGetDisplayProperties.
#define kfDirect 0x20
#define kfDirect565 0x80
// Virtual-key codes of the keys the platform passes on (letters and digits
// are their upper-case ASCII codes).
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)(((WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))

namespace platform {

// The device screen, in pixels.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// GetLastError after a failed CreateWindowExW or GXOpenDisplay: the host
// refused the window, or the game display.
constexpr DWORD kErrorNoWindow = 1001;
constexpr DWORD kErrorNoDisplay = 1002;

// Makes this backend the one the device calls reach, and resets the core to a
// freshly powered-on device: no windows, empty queue, shell visible, empty
// trace. Passing null installs the null backend.
void InstallBackend(std::unique_ptr<Backend> backend);

// One recorded device call.
struct TraceEntry {
  uint32_t tick;          // the tick count the game last read, plus its sleeps since
  std::string name;       // "CreateWindowExW"
  // Every argument in order, space separated: numbers in decimal, wide
  // strings as their text, handles as their (small) number, null as 0.
  // CreateWindowExW: "0 MyClass MyGame 268435456 0 0 240 320 0 0 2 0".
  std::string arguments;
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
const DisplayState& GameDisplay();
// What the last GXEndDraw showed: 240 x 320 RGB565, rows top first.
const std::vector<uint16_t>& DisplayMemory();

// The GDI objects alive now: bitmaps (decoded images and sections, not the
// stock bitmap of a fresh context) and memory device contexts.
struct GdiState {
  int bitmaps = 0;
  int contexts = 0;
};
GdiState Gdi();

// The latest PlaySoundW calls, in order, and how many there have been in
// all: a game left running for days keeps no growing list.
struct SoundStart {
  uint32_t tick;  // as a trace row's
  std::string hostPath;
  uint32_t flags;
};
constexpr size_t kSoundsKept = 256;
const std::deque<SoundStart>& Sounds();
uint64_t SoundCount();

// The instance RunGame hands to WinMain, and GetModuleFileNameW's module.
HINSTANCE ModuleInstance();
// The game's window, or null before CreateWindowExW succeeded.
HWND GameWindow();
// Whether SetForegroundWindow raised another copy's window.
bool OtherCopyRaised();

// Device paths: root "\", separator "\". "\home\me\x.png" <-> "/home/me/x.png".
std::string ToHostPath(const std::wstring& devicePath);
std::wstring ToDevicePath(const std::string& hostPath);

// Runs the game's entry function with the installed backend, as main does.
// Inline on purpose: the reference to WinMain then sits in main's own object,
// ahead of the game's libraries on the link line, and a test that never
// calls RunGame links the core without any game.
inline int RunGame() {
  static wchar_t commandLine[] = L"";
  return WinMain(ModuleInstance(), nullptr, commandLine, SW_SHOWNORMAL);
}

}  // namespace platform
