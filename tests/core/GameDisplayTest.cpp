// The game display: its properties, the display memory, the frame count and
// the fault switches.
#include <gtest/gtest.h>

#include "Calls.h"
#include "DeviceTest.h"

// Drives the GX calls on the test device and reads the outcome back through platform::GameDisplay,
// platform::DisplayMemory and the device's frame count. The base SetUp runs before the window is
// created, and the test that reinstalls the device with other options creates its window anew. A
// frame counts only when GXEndDraw follows a GXBeginDraw that gave memory.
class GameDisplayTest : public support::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    window = support::CreateTestWindow();
  }

  HWND window = nullptr;
};

TEST_F(GameDisplayTest, OpensAs240By320Rgb565) {
  ASSERT_NE(0, GXOpenDisplay(window, GX_FULLSCREEN));
  GXDisplayProperties properties = GXGetDisplayProperties();
  EXPECT_EQ(240u, properties.cxWidth);
  EXPECT_EQ(320u, properties.cyHeight);
  // Both pitches are in bytes: 2 for a 16-bit pixel, so a row of 240 pixels takes 240 * 2 = 480,
  // with no padding.
  EXPECT_EQ(2, properties.cbxPitch);
  EXPECT_EQ(480, properties.cbyPitch);
  EXPECT_EQ(16, properties.cBPP);
  EXPECT_EQ(DWORD{kfDirect | kfDirect565}, properties.ffFormat);
  EXPECT_FALSE(GXIsDisplayDRAMBuffer());
  EXPECT_TRUE(platform::GameDisplay().open);
}

TEST_F(GameDisplayTest, EndDrawShowsWhatWasWrittenAndCountsTheFrame) {
  GXOpenDisplay(window, GX_FULLSCREEN);
  auto* memory = static_cast<uint16_t*>(GXBeginDraw());
  ASSERT_NE(nullptr, memory);
  // The first and last of the 76800 pixels, so that a picture shifted or cut short would show at
  // one end.
  memory[0] = 0xF800;
  memory[240 * 320 - 1] = 0x001F;
  EXPECT_NE(0, GXEndDraw());
  const auto& shown = platform::DisplayMemory();
  ASSERT_EQ(size_t{240 * 320}, shown.size());
  EXPECT_EQ(0xF800, shown.front());
  EXPECT_EQ(0x001F, shown.back());
  EXPECT_EQ(1, platform::GameDisplay().framesShown);
  EXPECT_EQ(1, device->Frames());
  EXPECT_EQ(0, GXEndDraw()) << "no second end without a begin";
  EXPECT_EQ(1, device->Frames());
}

TEST_F(GameDisplayTest, FailedBeginDrawSkipsFrames) {
  GXOpenDisplay(window, GX_FULLSCREEN);
  device->FailBeginDraw(2);
  EXPECT_EQ(nullptr, GXBeginDraw());
  // The failed begin left nothing to end, so this returns 0 and counts no frame. It uses up
  // neither planned failure: the second begin still fails and the third succeeds.
  EXPECT_EQ(0, GXEndDraw());
  EXPECT_EQ(nullptr, GXBeginDraw());
  EXPECT_NE(nullptr, GXBeginDraw());
  GXEndDraw();
  EXPECT_EQ(1, device->Frames());
}

TEST_F(GameDisplayTest, DisplayThatDoesNotOpen) {
  platform::sim::Options options;
  options.noDisplay = true;
  Reinstall(options);
  window = support::CreateTestWindow();
  EXPECT_EQ(0, GXOpenDisplay(window, GX_FULLSCREEN));
  EXPECT_EQ(platform::kErrorNoDisplay, GetLastError());
  EXPECT_EQ(nullptr, GXBeginDraw());
  EXPECT_EQ(0, GXCloseDisplay()) << "closing what never opened is harmless";
  // The call is counted even though it returned 0.
  EXPECT_EQ(1, platform::GameDisplay().closeCalls);
  EXPECT_EQ(0, device->Frames());
}

TEST_F(GameDisplayTest, InputSuspendResumeAndClose) {
  GXOpenDisplay(window, GX_FULLSCREEN);
  GXOpenInput();
  GXSuspend();
  EXPECT_TRUE(platform::GameDisplay().suspended);
  EXPECT_TRUE(platform::GameDisplay().inputOpen);
  GXResume();
  EXPECT_FALSE(platform::GameDisplay().suspended);
  EXPECT_NE(0, GXCloseDisplay());
  EXPECT_FALSE(platform::GameDisplay().open);
  EXPECT_EQ(nullptr, GXBeginDraw());
  // The last GXBeginDraw is on record although it returned null.
  support::ExpectCallsIgnoringOthers(0, {{"GXOpenDisplay", "10 1"},
                                         {"GXOpenInput", ""},
                                         {"GXSuspend", ""},
                                         {"GXResume", ""},
                                         {"GXCloseDisplay", ""},
                                         {"GXBeginDraw", ""}});
}
