// The Display: the frame every screen draws into and its copy to the
// display memory.
#include <memory>

#include "AppTestSupport.h"
#include "app/Display.h"

namespace {

using platform::InputEvent;

TEST_F(AppTest, FrameStartsBlackAtDisplaySizeAndGoesOverWhole) {
  RecordingScreen screen("A", journal);
  auto app = std::make_unique<Application>();
  app->AddScreen("A", &screen);
  app->SetScreen("A");
  ASSERT_TRUE(app->Init(nullptr, SW_SHOW));
  std::vector<uint16_t> painted;
  screen.onDraw = [&](Surface& frame) {
    ASSERT_EQ(frame.width, 240);
    ASSERT_EQ(frame.height, 320);
    ASSERT_EQ(frame.pixelCount, 76800);
    EXPECT_EQ(std::vector<uint16_t>(frame.pixels, frame.pixels + frame.pixelCount),
              std::vector<uint16_t>(76800, 0));
    // Every pixel different from its neighbours, so a shifted, short or
    // reordered copy shows.
    for (int32_t i = 0; i < frame.pixelCount; ++i) frame.pixels[i] = static_cast<uint16_t>(i * 7 + 1);
    painted.assign(frame.pixels, frame.pixels + frame.pixelCount);
  };
  screen.onUpdate = [&](uint32_t) { app->Quit(); };
  app->Run();
  EXPECT_EQ(platform::DisplayMemory(), painted);
  EXPECT_EQ(device->Frames(), 1);
}

TEST_F(AppTest, DisplayThatFailedToOpenHasNoFrameAndStillCloses) {
  platform::sim::Options options;
  options.noDisplay = true;
  Reinstall(options);
  RecordingScreen screen("A", journal);
  auto app = std::make_unique<Application>();
  app->AddScreen("A", &screen);
  app->SetScreen("A");
  ASSERT_TRUE(app->Init(nullptr, SW_SHOW));
  const Surface& frame = app->display->frame;
  EXPECT_EQ(frame.pixels, nullptr);
  EXPECT_EQ(frame.pixelCount, 0);
  journal.clear();
  device->Queue(Happening(InputEvent::Quit));
  app->Run();
  // The game runs on unseen.
  EXPECT_EQ(journal, std::vector<std::string>{"A Update " + std::to_string(device->Now())});
  app.reset();
  EXPECT_EQ(platform::GameDisplay().closeCalls, 1);
}

}  // namespace
