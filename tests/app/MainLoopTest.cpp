// The main loop: the order of a frame, the message table, ending the loop,
// the foreground rule and timing across the wrap of the tick count.
#include <memory>

#include "AppTestSupport.h"

namespace {

using platform::InputEvent;

// An Application that has passed Init on the simulated device, with screen
// "A" current, and a journal cleared of the start-up.
class MainLoopTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
  }

  void TearDown() override {
    app.reset();
    AppTest::TearDown();
  }

  // Again on the device installed last.
  void Start() {
    app.reset();
    updates = 0;
    start = device->Now();
    app = std::make_unique<Application>();
    app->AddScreen("A", &screenA);
    app->AddScreen("B", &screenB);
    app->SetScreen("A");
    ASSERT_TRUE(app->Init(nullptr, SW_SHOW));
    journal.clear();
  }

  void QuitAt(uint32_t tick) {
    device->At(tick, [this] { app->Quit(); });
  }

  void QuitOnUpdate(RecordingScreen& screen, int count) {
    screen.onUpdate = [this, count](uint32_t) {
      if (++updates == count) app->Quit();
    };
  }

  std::string UpdateAt(uint32_t tick) const { return "A Update " + std::to_string(tick); }

  RecordingScreen screenA{"A", journal};
  RecordingScreen screenB{"B", journal};
  std::unique_ptr<Application> app;
  uint32_t start = 0;
  int updates = 0;
};

// A frame draws between GXBeginDraw and GXEndDraw and then updates with a
// tick read after drawing; the next frame is due one millisecond after the
// pass began, and the loop sleeps only when none is due.
TEST_F(MainLoopTest, FrameDrawsCopiesThenUpdatesWithAFreshTick) {
  std::vector<size_t> drawnAt;
  screenA.onDraw = [&](Surface&) {
    drawnAt.push_back(TraceMark());
    if (drawnAt.size() == 1) device->Advance(5);  // a slow first frame
  };
  QuitOnUpdate(screenA, 3);
  const size_t run = TraceMark();
  app->Run();
  const std::vector<Call> frame = {
      {"GetForegroundWindow", ""}, {"GXBeginDraw", ""}, {"GXEndDraw", ""}, {"GetTickCount", ""}};
  std::vector<Call> expected;
  for (int pass = 0; pass < 4; ++pass) {
    expected.push_back({"PeekMessageW", "0 0 0 1"});
    expected.push_back({"GetTickCount", ""});
    if (pass == 2) {
      expected.push_back({"Sleep", "1"});
    } else {
      expected.insert(expected.end(), frame.begin(), frame.end());
    }
  }
  ExpectCalls(run, expected);
  EXPECT_EQ(journal, (std::vector<std::string>{"A Draw", UpdateAt(start + 5), "A Draw",
                                               UpdateAt(start + 5), "A Draw", UpdateAt(start + 6)}));
  // Each Draw came right after its GXBeginDraw: passes of 6, 6 and 3 calls.
  EXPECT_EQ(drawnAt, (std::vector<size_t>{run + 4, run + 10, run + 19}));
  EXPECT_EQ(app->nextFrameTick, static_cast<int32_t>(start + 7));
}

TEST_F(MainLoopTest, InputReachesTheCurrentScreenByTheMessageTable) {
  // Keys carry junk above their low 16 bits; the far stylus positions would
  // turn negative if a half of lParam were sign-extended.
  device->Queue(Key(InputEvent::KeyDown, 0x10041));
  device->Queue(Key(InputEvent::KeyUp, 0x20042));
  device->Queue(Stylus(InputEvent::StylusDown, 100, 200));
  device->Queue(Stylus(InputEvent::StylusMove, 40000, 50000));
  device->Queue(Stylus(InputEvent::StylusUp, 65535, 0));
  device->Queue(Happening(InputEvent::Quit));
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"A KeyDown 65", "A KeyUp 66", "A StylusDown 100 200",
                                               "A StylusMove 40000 50000", "A StylusUp 65535 0",
                                               "A Draw", UpdateAt(start)}));
}

// Each message is acted on, then translated and dispatched, WM_QUIT too; the
// rest of the queue and the frame of that pass still happen.
TEST_F(MainLoopTest, EveryMessageIsActedOnTranslatedAndDispatched) {
  device->Queue(Happening(InputEvent::FocusLost));
  device->Queue(Happening(InputEvent::FocusGained));
  device->Queue(Happening(InputEvent::Quit));
  device->Queue(Key(InputEvent::KeyDown, 'B'));
  const size_t run = TraceMark();
  app->Run();
  ExpectCalls(run, {
                       {"PeekMessageW", "0 0 0 1"},
                       {"GXSuspend", ""},
                       {"TranslateMessage", "{window} 6 0 0"},
                       {"DispatchMessageW", "{window} 6 0 0"},
                       {"DefWindowProcW", "{window} 6 0 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"GXSuspend", ""},
                       {"TranslateMessage", "{window} 8 0 0"},
                       {"DispatchMessageW", "{window} 8 0 0"},
                       {"DefWindowProcW", "{window} 8 0 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"GXResume", ""},
                       {"TranslateMessage", "{window} 6 1 0"},
                       {"DispatchMessageW", "{window} 6 1 0"},
                       {"DefWindowProcW", "{window} 6 1 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"GXResume", ""},
                       {"TranslateMessage", "{window} 7 0 0"},
                       {"DispatchMessageW", "{window} 7 0 0"},
                       {"DefWindowProcW", "{window} 7 0 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"TranslateMessage", "0 18 0 0"},
                       {"DispatchMessageW", "0 18 0 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"TranslateMessage", "{window} 256 66 0"},
                       {"DispatchMessageW", "{window} 256 66 0"},
                       {"DefWindowProcW", "{window} 256 66 0"},
                       {"PeekMessageW", "0 0 0 1"},
                       {"GetTickCount", ""},
                       {"GetForegroundWindow", ""},
                       {"GXBeginDraw", ""},
                       {"GXEndDraw", ""},
                       {"GetTickCount", ""},
                   });
  // Leaving the foreground suspends the screen, once: the focus going with it
  // is the same event.
  EXPECT_EQ(journal, (std::vector<std::string>{"A Suspend " + std::to_string(start), "A KeyDown 66",
                                               "A Draw", UpdateAt(start)}));
}

// A switch made by a handler takes the rest of the drain and the frame; a
// quit from a handler ends the loop after that pass.
TEST_F(MainLoopTest, HandlersSwitchAndQuitWithinThePass) {
  screenA.onKeyDown = [this](int key) {
    if (key == 'S') app->SetScreen("B");
  };
  screenB.onKeyDown = [this](int key) {
    if (key == 'Q') app->Quit();
  };
  for (unsigned key : {'S', 'Q', 'K'}) device->Queue(Key(InputEvent::KeyDown, key));
  const size_t run = TraceMark();
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"A KeyDown 83", "A Deactivate", "B Activate",
                                               "B KeyDown 81", "B KeyDown 75", "B Draw",
                                               "B Update " + std::to_string(start)}));
  EXPECT_EQ(CountCalls(run, "PeekMessageW"), 4);
}

TEST_F(MainLoopTest, QuitBeforeRunHasNoEffect) {
  app->Quit();
  QuitAt(start + 3);
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"A Draw", UpdateAt(start), "A Draw", UpdateAt(start + 1),
                                               "A Draw", UpdateAt(start + 2)}));
}

// Out of the foreground input is still handled and frames fall due on time,
// but nothing is drawn or updated.
TEST_F(MainLoopTest, OutOfTheForegroundFramesPassUndrawn) {
  device->Queue(Happening(InputEvent::FocusLost));
  device->At(start + 1, [this] { device->Queue(Key(InputEvent::KeyDown, 'K')); });
  QuitAt(start + 3);
  const size_t run = TraceMark();
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"A Suspend " + std::to_string(start), "A KeyDown 75"}));
  EXPECT_EQ(CountCalls(run, "GetForegroundWindow"), 3);
  EXPECT_EQ(CountCalls(run, "GXBeginDraw"), 0);
  EXPECT_EQ(app->nextFrameTick, static_cast<int32_t>(start + 3));
}

// Over a second without a frame (the machine slept, the process was
// stopped): the screen hears of it before the next Update, with the tick of
// the last one. A second exactly is still a running loop.
TEST_F(MainLoopTest, AStalledLoopSuspendsTheScreen) {
  screenA.onUpdate = [this](uint32_t) {
    ++updates;
    if (updates == 1) Sleep(1000);
    if (updates == 2) Sleep(1001);
    if (updates == 3) app->Quit();
  };
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"A Draw", UpdateAt(start), "A Draw",
                                               UpdateAt(start + 1000), "A Draw",
                                               "A Suspend " + std::to_string(start + 1000),
                                               UpdateAt(start + 2001)}));
}

TEST_F(MainLoopTest, UpdateRunsWhenTheDisplayMemoryIsNotAvailable) {
  device->FailBeginDraw(1);
  QuitOnUpdate(screenA, 2);
  const size_t run = TraceMark();
  app->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{UpdateAt(start), "A Draw", UpdateAt(start + 1)}));
  EXPECT_EQ(CountCalls(run, "GXEndDraw"), 1);
}

TEST_F(MainLoopTest, RunsWithoutACurrentScreen) {
  app->currentScreen = nullptr;
  device->Queue(Key(InputEvent::KeyDown, 'K'));
  device->Queue(Stylus(InputEvent::StylusDown, 1, 2));
  QuitAt(start + 2);
  const size_t run = TraceMark();
  app->Run();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(CountCalls(run, "GXEndDraw"), 2);
}

// One frame per millisecond across the wrap of the tick count, both where
// its signed reading wraps (2^31) and where the count itself does (2^32).
TEST_F(MainLoopTest, OneFramePerTickAcrossTheWrap) {
  for (uint32_t first : {0x7FFFFFFEu, 0xFFFFFFFEu}) {
    SCOPED_TRACE(first);
    platform::sim::Options options;
    options.startTick = first;
    Reinstall(options);
    ASSERT_NO_FATAL_FAILURE(Start());
    QuitOnUpdate(screenA, 4);
    app->Run();
    std::vector<std::string> expected;
    for (uint32_t tick = first; tick != first + 4; ++tick) {
      expected.push_back("A Draw");
      expected.push_back(UpdateAt(tick));
    }
    EXPECT_EQ(journal, expected);
  }
}

}  // namespace
