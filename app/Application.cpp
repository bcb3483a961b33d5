#include "app/Application.h"

#include "app/Display.h"
#include "app/Log.h"

namespace {

const WCHAR kClassName[] = L"MyClass";
const WCHAR kTitle[] = L"MyGame";
const WCHAR kTaskbarClass[] = L"HHTaskbar";
const DWORD kFullScreenOn = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;
const DWORD kFullScreenOff = SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON;

struct ScreenSize {
  int width;
  int height;
};

// Asked width first, then height, each time the window is placed.
ScreenSize QueryScreenSize() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  return {width, height};
}

// Tick counts wrap modulo 2^32: the signed difference tells which comes first
// for any two ticks less than 2^31 apart, also across the wrap.
bool TickReached(uint32_t now, int32_t due) {
  return static_cast<int32_t>(now - static_cast<uint32_t>(due)) >= 0;
}

}  // namespace

Application::Application()
    : window(nullptr),
      display(nullptr),
      quitRequested(false),
      instance(nullptr),
      nextFrameTick(static_cast<int32_t>(GetTickCount())),
      frameInterval(1),
      currentScreen(nullptr),
      lastFrameTick(0) {}

// Screens belong to whoever made them; the window goes with the process.
Application::~Application() {
  RestoreShell();
  CloseLog();
  delete display;
}

bool Application::Init(HINSTANCE instanceHandle, int showCommand) {
  Log("Init");
  if (!CreateMainWindow(instanceHandle, showCommand)) {
    Log("Init Failed");
    return false;
  }
  display = new Display(window);
  GXOpenInput();
  return OnActivate(nullptr);
}

bool Application::CreateMainWindow(HINSTANCE instanceHandle, int showCommand) {
  HWND other = FindWindowW(kClassName, kTitle);
  if (other) {
    // Another copy runs: bring it forward and leave the screen to it.
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(other) | 1));
    return false;
  }
  // No other copy: the one-copy claim is ours, and so is log.txt.
  ClaimLog();
  RegisterWindowClass(instanceHandle);
  const ScreenSize size = QueryScreenSize();
  HWND created = CreateWindowExW(0, kClassName, kTitle, WS_VISIBLE, 0, 0, size.width, size.height,
                                 nullptr, nullptr, instanceHandle, nullptr);
  if (!created) return false;
  SHFullScreen(created, kFullScreenOn);
  ShowWindow(FindWindowW(kTaskbarClass, nullptr), SW_HIDE);
  ShowWindow(created, showCommand);
  const ScreenSize placed = QueryScreenSize();
  MoveWindow(created, 0, 0, placed.width, placed.height, TRUE);
  UpdateWindow(created);
  window = created;
  return true;
}

void Application::RegisterWindowClass(HINSTANCE instanceHandle) {
  WNDCLASSW windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instanceHandle;
  windowClass.hIcon = nullptr;
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kClassName;
  instance = instanceHandle;
  RegisterClassW(&windowClass);
}

// Runs even when Init failed, so the shell never stays hidden.
void Application::RestoreShell() {
  ShowWindow(FindWindowW(kTaskbarClass, nullptr), SW_SHOW);
  if (window) SHFullScreen(window, kFullScreenOff);
}

void Application::Run() {
  quitRequested = false;
  // The first frame is due from then; no device call of its own.
  lastFrameTick = static_cast<uint32_t>(nextFrameTick);
  do {
    DrainMessages();
    const uint32_t now = GetTickCount();
    if (TickReached(now, nextFrameTick)) {
      if (GetForegroundWindow() == window) RunFrame();
      nextFrameTick = static_cast<int32_t>(now + static_cast<uint32_t>(frameInterval));
    } else {
      Sleep(1);
    }
  } while (!quitRequested);
  OnDeactivate();
  Log("Main loop stopped");
}

void Application::DrainMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    HandleMessage(message);
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Application::HandleMessage(const MSG& message) {
  const int key = LOWORD(message.wParam);
  // The halves of lParam are unsigned: no sign extension of the coordinates.
  const int x = LOWORD(message.lParam);
  const int y = HIWORD(message.lParam);
  switch (message.message) {
    case WM_ACTIVATE:
      if (LOWORD(message.wParam) == WA_INACTIVE) {
        GXSuspend();
        OnSuspend(lastFrameTick);
      } else {
        GXResume();
      }
      break;
    case WM_SETFOCUS: GXResume(); break;
    case WM_KILLFOCUS: GXSuspend(); break;
    case WM_QUIT: quitRequested = true; break;
    case WM_KEYDOWN: OnKeyDown(key); break;
    case WM_KEYUP: OnKeyUp(key); break;
    case WM_MOUSEMOVE: OnStylusMove(x, y); break;
    case WM_LBUTTONDOWN: OnStylusDown(x, y); break;
    case WM_LBUTTONUP: OnStylusUp(x, y); break;
    default: break;
  }
}

// Update runs whether or not the display memory could be had this frame; a
// loop run without Init has no display and only updates.
void Application::RunFrame() {
  if (display && display->BeginDraw()) {
    Draw(display->frame);
    display->EndDraw();
  }
  const uint32_t tick = GetTickCount();
  if (tick - lastFrameTick > kStalledMs) OnSuspend(lastFrameTick);
  lastFrameTick = tick;
  Update(tick);
}

void Application::Quit() { quitRequested = true; }

void Application::AddScreen(const std::string& name, Screen* screen) { screens[name] = screen; }

// An unknown name changes nothing.
void Application::SetScreen(const std::string& name) { SetScreen(GetScreen(name)); }

// No screen at all is refused rather than made current.
void Application::SetScreen(Screen* screen) {
  if (!screen) return;
  if (currentScreen) currentScreen->OnDeactivate();
  currentScreen = screen;
  currentScreen->OnActivate(this);
}

Screen* Application::GetScreen(const std::string& name) const {
  const auto found = screens.find(name);
  return found == screens.end() ? nullptr : found->second;
}

void Application::Draw(Surface& frame) {
  if (currentScreen) currentScreen->Draw(frame);
}

void Application::Update(uint32_t tick) {
  if (currentScreen) currentScreen->Update(tick);
}

void Application::OnKeyDown(int key) {
  if (currentScreen) currentScreen->OnKeyDown(key);
}

void Application::OnKeyUp(int key) {
  if (currentScreen) currentScreen->OnKeyUp(key);
}

void Application::OnStylusMove(int x, int y) {
  if (currentScreen) currentScreen->OnStylusMove(x, y);
}

void Application::OnStylusUp(int x, int y) {
  if (currentScreen) currentScreen->OnStylusUp(x, y);
}

void Application::OnStylusDown(int x, int y) {
  if (currentScreen) currentScreen->OnStylusDown(x, y);
}

void Application::OnSuspend(uint32_t lastTick) {
  if (currentScreen) currentScreen->OnSuspend(lastTick);
}
