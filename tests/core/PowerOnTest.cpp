// InstallBackend powers the device on afresh: nothing of an earlier run
// survives, and a device with no backend of its own still works headless.
#include <gtest/gtest.h>

#include "DeviceTest.h"

using platform::InputEvent;

namespace {

HWND LeaveEverythingBehind(platform::sim::Simulator& device) {
  HWND window = support::CreateTestWindow();
  SHFullScreen(window, 42);
  ShowWindow(FindWindowW(L"HHTaskbar", nullptr), SW_HIDE);
  GXOpenDisplay(window, GX_FULLSCREEN);
  static_cast<uint16_t*>(GXBeginDraw())[0] = 0xFFFF;
  GXEndDraw();
  GXSuspend();
  PlaySoundW(L"\\boom.wav", nullptr, SND_FILENAME | SND_ASYNC);
  device.Queue({InputEvent::KeyDown, 0, 0, VK_F2});
  PeekMessageW(nullptr, nullptr, 0, 0, PM_NOREMOVE);  // pulls the key into the queue
  return window;
}

void ExpectPoweredOn() {
  EXPECT_EQ(nullptr, platform::GameWindow());
  EXPECT_EQ(nullptr, GetForegroundWindow());
  EXPECT_TRUE(platform::Shell().taskbarVisible);
  EXPECT_TRUE(platform::Shell().taskbarButtons);
  EXPECT_FALSE(platform::GameDisplay().open);
  EXPECT_FALSE(platform::GameDisplay().suspended);
  EXPECT_EQ(0, platform::GameDisplay().framesShown);
  EXPECT_EQ(0, platform::DisplayMemory()[0]);
  EXPECT_TRUE(platform::Sounds().empty());
  EXPECT_TRUE(platform::Trace().empty());
  EXPECT_EQ(0u, GetLastError());
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "the queue is empty";
}

}  // namespace

TEST(PowerOnTest, NothingSurvivesAnInstall) {
  platform::sim::Simulator& first = support::InstallSimulator();
  HWND window = LeaveEverythingBehind(first);
  support::InstallSimulator();
  platform::SetTracing(false);
  ExpectPoweredOn();
  HWND again = LeaveEverythingBehind(support::InstallSimulator());
  EXPECT_EQ(window, again) << "handles are numbered from power-on";
  platform::InstallBackend(nullptr);
}

TEST(PowerOnTest, NullBackendRunsHeadless) {
  platform::InstallBackend(nullptr);
  ExpectPoweredOn();
  HWND window = support::CreateTestWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_NE(0, GXOpenDisplay(window, GX_FULLSCREEN));
  EXPECT_NE(nullptr, GXBeginDraw());
  EXPECT_NE(0, GXEndDraw());
  EXPECT_FALSE(FindWindowW(L"MyClass", L"Other")) << "no other copy anywhere";
  // Nothing of the host: a clock only Sleep moves, no path, no decoder.
  DWORD before = GetTickCount();
  Sleep(250);
  EXPECT_EQ(before + 250, GetTickCount());
  wchar_t name[16] = L"x";
  EXPECT_EQ(0u, GetModuleFileNameW(nullptr, name, 16));
  EXPECT_EQ(L'\0', name[0]);
}
