// Window classes, the window table and the foreground rule.
#include <algorithm>

#include "DeviceState.h"

using namespace platform::core;

namespace {

// The game passes handle | 1; the core's handles have the lowest bit clear.
HWND Unmasked(HWND window) {
  return reinterpret_cast<HWND>(HandleValue(window) & ~uintptr_t{1});
}

Window* FindOwn(HWND handle) {
  auto& windows = Device().windows;
  auto found = std::find_if(windows.begin(), windows.end(),
                            [&](const Window& w) { return handle && w.handle == handle; });
  return found == windows.end() ? nullptr : &*found;
}

const WindowClass* FindClass(const wchar_t* name) {
  auto& classes = Device().classes;
  auto found = std::find_if(classes.begin(), classes.end(),
                            [&](const WindowClass& c) { return name && c.name == name; });
  return found == classes.end() ? nullptr : &*found;
}

// Null matches anything, as in a lookup "by class only".
bool Matches(const wchar_t* wanted, const std::wstring& actual) {
  return !wanted || actual == wanted;
}

std::wstring Name(const wchar_t* name) { return name ? name : L""; }

std::string ClassRecord(const WNDCLASSW* c) {
  if (!c) return "0";
  TraceArguments line;
  line.Add(c->style);
  if (!c->lpfnWndProc) {
    line.Add(0);
  } else {
    line.Add(c->lpfnWndProc == DefWindowProcW ? "DefWindowProcW" : "procedure");
  }
  line.Add(c->cbClsExtra);
  line.Add(c->cbWndExtra);
  line.Add(c->hInstance);
  line.Add(c->hIcon);
  line.Add(c->hCursor);
  line.Add(c->hbrBackground);
  line.Add(c->lpszMenuName);
  line.Add(c->lpszClassName);
  return line.Take();
}

HWND RefuseWindow() {
  Device().lastError = platform::kErrorNoWindow;
  return nullptr;
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  TraceCall("RegisterClassW", ClassRecord(windowClass));
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  if (FindClass(windowClass->lpszClassName)) return 0;
  auto& classes = Device().classes;
  classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc});
  // Atoms of registered classes start where string atoms do.
  return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

// The device runs one application window at a time: a second creation is
// refused like a host without a window.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  TraceCall("CreateWindowExW", exStyle, className, title, style, x, y, width, height, parent,
            menu, instance, param);
  const WindowClass* windowClass = FindClass(className);
  if (!windowClass) return nullptr;
  State& device = Device();
  if (device.gameWindow) return RefuseWindow();
  platform::Result opened =
      CurrentBackend().OpenWindow(platform::kScreenWidth, platform::kScreenHeight);
  if (!opened.ok) {
    if (!opened.reason.empty()) CurrentBackend().Report(opened.reason);
    return RefuseWindow();
  }
  HWND window = MakeHandle<HWND>();
  device.windows.push_back({window, className, title ? title : L"", windowClass->procedure,
                            (style & WS_VISIBLE) != 0});
  device.gameWindow = window;
  device.foreground = window;
  CurrentBackend().PublishCopy(className, device.windows.back().title);
  return window;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  TraceCall("FindWindowW", className, title);
  State& device = Device();
  for (const Window& window : device.windows) {
    if (Matches(className, window.className) && Matches(title, window.title)) {
      return window.handle;
    }
  }
  // A copy with no window yet looks for another copy's by the names its own
  // will have: the host knows whether one runs, and its answer stands for
  // those names and the raise that follows.
  if (device.gameWindow) return nullptr;
  if (!device.otherCopyAsked) {
    device.otherCopyAsked = true;
    device.otherCopyClass = Name(className);
    device.otherCopyTitle = Name(title);
    device.otherCopyClaim =
        CurrentBackend().ClaimCopy(device.otherCopyClass, device.otherCopyTitle);
    // A copy that cannot tell whether another runs does not run: it says why.
    if (device.otherCopyClaim.outcome == platform::CopyClaim::kImpossible) {
      CurrentBackend().Report(device.otherCopyClaim.reason + "; not starting");
    }
  }
  bool found = device.otherCopyClaim.outcome != platform::CopyClaim::kClaimed;
  bool same = device.otherCopyClass == Name(className) && device.otherCopyTitle == Name(title);
  return same && found ? device.otherCopy : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  TraceCall("SetForegroundWindow", window);
  HWND handle = Unmasked(window);
  State& device = Device();
  if (handle == device.otherCopy &&
      device.otherCopyClaim.outcome == platform::CopyClaim::kHeldByOther) {
    device.otherCopyRaised = true;
    CurrentBackend().RaiseOtherCopy();
    return TRUE;
  }
  if (!FindOwn(handle)) return FALSE;
  device.foreground = handle;
  if (handle == device.gameWindow) CurrentBackend().RaiseWindow();
  return TRUE;
}

// Answers whether the window was visible before, as the device does.
BOOL ShowWindow(HWND window, int showCommand) {
  TraceCall("ShowWindow", window, showCommand);
  Window* own = FindOwn(window);
  if (!own) return FALSE;
  bool wasVisible = own->visible;
  own->visible = showCommand != SW_HIDE;
  State& device = Device();
  if (window == device.taskbar) device.shell.taskbarVisible = own->visible;
  if (window == device.gameWindow && own->visible) CurrentBackend().RaiseWindow();
  return wasVisible;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  TraceCall("MoveWindow", window, x, y, width, height, repaint);
  return FindOwn(window) ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  TraceCall("UpdateWindow", window);
  return FindOwn(window) ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
  TraceCall("GetSystemMetrics", index);
  if (index == SM_CXSCREEN) return platform::kScreenWidth;
  if (index == SM_CYSCREEN) return platform::kScreenHeight;
  return 0;
}

HGDIOBJ GetStockObject(int object) {
  TraceCall("GetStockObject", object);
  return object == WHITE_BRUSH ? Device().whiteBrush : nullptr;
}

HWND GetForegroundWindow() {
  TraceCall("GetForegroundWindow");
  return Device().foreground;
}

namespace platform {

HINSTANCE ModuleInstance() { return core::Device().module; }
HWND GameWindow() { return core::Device().gameWindow; }
bool OtherCopyRaised() { return core::Device().otherCopyRaised; }

}  // namespace platform
