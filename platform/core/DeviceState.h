// The core's own view of the device: the one state record that every device
// function works on, the call trace and the handle numbering. Only sources of
// platform/core include this; everybody else reads platform/core.h.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "Gdi.h"
#include "platform/core.h"

namespace platform::core {

struct WindowClass {
  std::wstring name;
  WNDPROC procedure;
};

struct Window {
  HWND handle;
  std::wstring className;
  std::wstring title;
  WNDPROC procedure;
  bool visible;
};

// Everything a powered-on device starts with; InstallBackend replaces the
// whole record, so nothing survives from one backend (or test) to the next.
struct State {
  State();

  // Handles are small even numbers, so the game's "handle | 1" stays
  // recognisable and a trace reads the same on every run.
  template <typename Handle>
  Handle NextHandle() {
    return reinterpret_cast<Handle>(lastHandle += 2);
  }

  // Declared first: the handles below take their numbers from it.
  uintptr_t lastHandle = 0;
  HINSTANCE module;
  HWND taskbar;       // the shell's "HHTaskbar" window, always there
  HWND otherCopy;     // another copy's window, answered when the backend says so
  HGDIOBJ whiteBrush;
  HWND gameWindow = nullptr;
  HWND foreground = nullptr;
  // The first lookup of a window not the device's, before the game has one:
  // the names of the window another copy would have, and the backend's claim.
  bool otherCopyAsked = false;
  std::wstring otherCopyClass;
  std::wstring otherCopyTitle;
  platform::CopyClaim otherCopyClaim;
  bool otherCopyRaised = false;
  std::vector<WindowClass> classes;
  std::vector<Window> windows;

  // The tick count the game was last given, moved on by the sleeps passed
  // on since: what the core stamps messages, sounds and trace rows with, so
  // that stamping asks the backend nothing. 0 until the game reads the clock.
  uint32_t now = 0;

  std::deque<MSG> queue;
  POINT stylus = {0, 0};

  DWORD lastError = 0;
  ShellState shell;
  DisplayState display;
  bool drawing = false;  // between a successful GXBeginDraw and its GXEndDraw
  std::vector<uint16_t> displayMemory;
  std::deque<SoundStart> sounds;  // the latest kSoundsKept
  uint64_t soundCount = 0;
  gdi::Table gdi;

  bool tracing = false;
  std::vector<TraceEntry> trace;
};

State& Device();
Backend& CurrentBackend();

template <typename Handle>
Handle MakeHandle() {
  return Device().NextHandle<Handle>();
}
inline uintptr_t HandleValue(const void* handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

// Wide text as UTF-8 and back (wchar_t holds whole code points here). A
// host byte that is not valid UTF-8 widens to kEscapedByte + byte and
// narrows back to itself.
constexpr uint32_t kEscapedByte = 0xDC00;
std::string Narrow(const std::wstring& text);
std::wstring Widen(const std::string& text);

// ---- Trace

// Appends one argument, space separated, in the plain form of the trace:
// numbers in decimal, wide strings as their text, handles as their number,
// null as 0.
class TraceArguments {
 public:
  void Add(const wchar_t* text);
  void Add(const char* text);
  void Add(const void* handle) { Number(static_cast<unsigned long long>(HandleValue(handle))); }
  void Add(const std::string& text);
  template <typename Integer,
            typename = std::enable_if_t<std::is_integral_v<Integer> || std::is_enum_v<Integer>>>
  void Add(Integer value) {
    if constexpr (std::is_signed_v<Integer>) {
      Number(static_cast<long long>(value));
    } else {
      Number(static_cast<unsigned long long>(value));
    }
  }
  std::string Take() { return std::move(text); }

 private:
  void Number(long long value);
  void Number(unsigned long long value);
  void Separate();
  std::string text;
  bool first = true;
};

void Record(const char* name, std::string arguments);

// Every device function starts with this; it costs one test while tracing
// is off.
template <typename... Arguments>
void TraceCall(const char* name, const Arguments&... arguments) {
  if (!Device().tracing) return;
  TraceArguments line;
  (line.Add(arguments), ...);
  Record(name, line.Take());
}

}  // namespace platform::core
