// The window table, the other-copy lookup, the shell's taskbar and the
// foreground rule, as the game's window creation and shell restore use them.
#include <gtest/gtest.h>

#include "Calls.h"
#include "DeviceTest.h"

using support::ExpectCallsIgnoringOthers;

namespace {

// The game's own window creation, step by step.
HWND CreateGameWindow() {
  // An open window of this class and title ends creation before anything is registered, so a
  // second call in the same test returns null here.
  if (FindWindowW(L"MyClass", L"MyGame")) return nullptr;
  WNDCLASSW windowClass = {CS_HREDRAW | CS_VREDRAW, DefWindowProcW, 0, 0,
                           platform::ModuleInstance(), nullptr, nullptr,
                           GetStockObject(WHITE_BRUSH), nullptr, L"MyClass"};
  RegisterClassW(&windowClass);
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  HWND window = CreateWindowExW(0, L"MyClass", L"MyGame", WS_VISIBLE, 0, 0, width, height,
                                nullptr, nullptr, platform::ModuleInstance(), nullptr);
  // Returning before the shell calls leaves the taskbar alone when there is no window, and keeps
  // the creation's error as the last one.
  if (!window) return nullptr;
  // The three flags are 2, 8 and 32, traced as 42.
  SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
  // The null title makes the lookup go by class alone.
  ShowWindow(FindWindowW(L"HHTaskbar", nullptr), SW_HIDE);
  ShowWindow(window, SW_SHOWNORMAL);
  MoveWindow(window, 0, 0, width, height, TRUE);
  UpdateWindow(window);
  return window;
}

// Unsigned, for work on a handle's bits; Number gives the same value signed, to fit the result
// column of the bad-handle table.
uintptr_t Value(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }
long long Number(const void* handle) { return static_cast<long long>(Value(handle)); }

}  // namespace

class WindowsTest : public support::DeviceTest {};

TEST_F(WindowsTest, GameWindowTakesTheScreenFromTheShell) {
  HWND window = CreateGameWindow();
  ASSERT_NE(nullptr, window);
  // Callers may set that bit when raising a window, as the second-copy test does, so no handle may
  // use it itself.
  EXPECT_EQ(0u, Value(window) & 1) << "handles keep the lowest bit clear";
  // Position 0 takes in the whole creation, so order and arguments are both pinned. Handles print
  // as decimal numbers and null as 0: 2 is the module instance, 4 the taskbar, 8 the brush and 10
  // the game's window. 268435456 is WS_VISIBLE, 0x10000000.
  ExpectCallsIgnoringOthers(0, {
      {"FindWindowW", "MyClass MyGame"},
      {"GetStockObject", "0"},
      {"RegisterClassW", "3 DefWindowProcW 0 0 2 0 0 8 0 MyClass"},
      {"GetSystemMetrics", "0"},
      {"GetSystemMetrics", "1"},
      {"CreateWindowExW", "0 MyClass MyGame 268435456 0 0 240 320 0 0 2 0"},
      {"SHFullScreen", "10 42"},
      {"FindWindowW", "HHTaskbar 0"},
      {"ShowWindow", "4 0"},
      {"ShowWindow", "10 1"},
      {"MoveWindow", "10 0 0 240 320 1"},
      {"UpdateWindow", "10"},
  });
  EXPECT_EQ(window, platform::GameWindow());
  EXPECT_EQ(window, GetForegroundWindow());
  EXPECT_EQ(window, FindWindowW(L"MyClass", L"MyGame")) << "a later copy finds this one";
  const platform::ShellState& shell = platform::Shell();
  EXPECT_FALSE(shell.taskbarVisible);
  EXPECT_FALSE(shell.taskbarButtons);
  EXPECT_FALSE(shell.sipButton);
  EXPECT_FALSE(shell.startIcon);
}

TEST_F(WindowsTest, RestoringTheShellShowsEverythingAgain) {
  HWND window = CreateGameWindow();
  // Marked after creation, so that its own FindWindowW, ShowWindow and SHFullScreen calls stay out
  // of the comparison.
  size_t from = support::TraceMark();
  ShowWindow(FindWindowW(L"HHTaskbar", nullptr), SW_SHOW);
  // The show flags are 1, 4 and 16, traced as 21; each undoes one of the hide flags given at
  // creation.
  SHFullScreen(window, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
  ExpectCallsIgnoringOthers(
      from, {{"FindWindowW", "HHTaskbar 0"}, {"ShowWindow", "4 5"}, {"SHFullScreen", "10 21"}});
  const platform::ShellState& shell = platform::Shell();
  EXPECT_TRUE(shell.taskbarVisible);
  EXPECT_TRUE(shell.taskbarButtons);
  EXPECT_TRUE(shell.sipButton);
  EXPECT_TRUE(shell.startIcon);
}

TEST_F(WindowsTest, SecondCopyRaisesTheFirstAndCreatesNothing) {
  platform::sim::Options options;
  options.otherCopy = true;
  // The other copy is part of the options a device starts with, so the device is installed anew
  // before the first lookup.
  Reinstall(options);
  HWND other = FindWindowW(L"MyClass", L"MyGame");
  ASSERT_NE(nullptr, other);
  EXPECT_EQ(0u, Value(other) & 1);
  // The copy's window is 6, and 6 | 1 = 7 is what the trace shows; the call must still reach
  // window 6.
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(Value(other) | 1)));
  ExpectCallsIgnoringOthers(0, {{"FindWindowW", "MyClass MyGame"}, {"SetForegroundWindow", "7"}});
  EXPECT_EQ(1, device->OtherCopyRaises());
  EXPECT_TRUE(platform::OtherCopyRaised());
  EXPECT_EQ(nullptr, platform::GameWindow());
  EXPECT_EQ(nullptr, FindWindowW(L"MyClass", L"Other")) << "the title counts too";
}

TEST_F(WindowsTest, WithoutOtherCopyNothingIsRaised) {
  EXPECT_EQ(nullptr, FindWindowW(L"MyClass", L"MyGame"));
  // The same 7 that raises the other copy above, here with no copy behind it.
  EXPECT_FALSE(SetForegroundWindow(reinterpret_cast<HWND>(7)));
  EXPECT_EQ(0, device->OtherCopyRaises());
  EXPECT_FALSE(platform::OtherCopyRaised());
}

TEST_F(WindowsTest, RefusedWindowFailsCreationWithOurError) {
  platform::sim::Options options;
  options.noWindow = true;
  Reinstall(options);
  EXPECT_EQ(nullptr, CreateGameWindow());
  EXPECT_EQ(platform::kErrorNoWindow, GetLastError());
  EXPECT_EQ(nullptr, platform::GameWindow());
  EXPECT_EQ(nullptr, GetForegroundWindow());
  // The host's reason, said once.
  EXPECT_EQ(std::vector<std::string>{"the simulated device was started without a window"},
            device->Reports());
}

// A second window is the device's own rule, not the host's failure: it is
// refused without a word.
TEST_F(WindowsTest, OneWindowOnly) {
  ASSERT_NE(nullptr, CreateGameWindow());
  // Calls the API directly, because CreateGameWindow would find the first window and return before
  // trying to create another.
  EXPECT_EQ(nullptr, CreateWindowExW(0, L"MyClass", L"Again", WS_VISIBLE, 0, 0, 240, 320,
                                     nullptr, nullptr, nullptr, nullptr));
  // The same error as when the host refuses a window; what tells the two apart is the empty report
  // list below.
  EXPECT_EQ(platform::kErrorNoWindow, GetLastError());
  EXPECT_EQ(nullptr, CreateWindowExW(0, L"NoSuchClass", L"MyGame", WS_VISIBLE, 0, 0, 240, 320,
                                     nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(device->Reports().empty());
}

// Unknown handles and null pointers are answered with a failure, never
// followed. 6 is the other copy's window, which is not there.
TEST_F(WindowsTest, BadHandlesAndNullPointersFailHarmlessly) {
  // A real window comes first, so there is a foreground to lose and a hidden taskbar to bring back
  // by mistake.
  HWND window = CreateGameWindow();
  auto stranger = reinterpret_cast<HWND>(uintptr_t{0x7FFE});
  auto absentCopy = reinterpret_cast<HWND>(uintptr_t{6});
  // Has a valid procedure, so the null class name in the last field is the reason for refusal.
  WNDCLASSW nameless = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr};
  MSG strangers = {stranger, WM_KEYDOWN, 0, 0, 0, {0, 0}};
  // The calls run while the table is being filled, in the order written, and their differing
  // result types all widen to long long. Failure is 0 for each of them, null handles included.
  struct Case {
    const char* call;
    long long result;
  } cases[] = {
      {"ShowWindow", ShowWindow(stranger, SW_SHOW)},
      {"MoveWindow", MoveWindow(stranger, 0, 0, 1, 1, TRUE)},
      {"UpdateWindow", UpdateWindow(nullptr)},
      {"SetForegroundWindow", SetForegroundWindow(stranger)},
      {"SetForegroundWindow absent copy", SetForegroundWindow(absentCopy)},
      {"SHFullScreen", SHFullScreen(stranger, 42)},
      {"GXOpenDisplay", GXOpenDisplay(stranger, GX_FULLSCREEN)},
      {"RegisterClassW null", RegisterClassW(nullptr)},
      {"RegisterClassW nameless", RegisterClassW(&nameless)},
      {"CreateWindowExW null class", Number(CreateWindowExW(0, nullptr, nullptr, 0, 0, 0, 0, 0,
                                                            nullptr, nullptr, nullptr, nullptr))},
      {"DispatchMessageW null", DispatchMessageW(nullptr)},
      {"DispatchMessageW stranger", DispatchMessageW(&strangers)},
      {"TranslateMessage null", TranslateMessage(nullptr)},
      {"PeekMessageW null", PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE)},
      {"GetStockObject other", Number(GetStockObject(5))},
      {"GetSystemMetrics other", GetSystemMetrics(42)},
  };
  for (const Case& c : cases) {
    // Names the failing row, since by now only its number is left to compare.
    SCOPED_TRACE(c.call);
    EXPECT_EQ(0, c.result);
  }
  EXPECT_EQ(window, GetForegroundWindow()) << "nothing took the foreground";
  // Still hidden from CreateGameWindow: showing the unknown window must not fall through to the
  // taskbar.
  EXPECT_FALSE(platform::Shell().taskbarVisible);
}
