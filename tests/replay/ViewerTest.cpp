// The viewer steering a replay of a three-second game on the simulator,
// whose clock stands in for real time: it moves only while the player
// waits, so each millisecond of it lets a millisecond of game time through
// at 1x.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "ReplayFile.h"
#include "TestFiles.h"
#include "TinyGame.h"
#include "Viewer.h"
#include "platform/replay.h"
#include "platform/sim.h"

namespace {

using platform::replay::Viewer;

// What the viewer does at a real millisecond since the replay began.
struct Step {
  uint32_t at;
  std::function<void(Viewer&)> steer;
};

struct Watched {
  int status = -1;
  std::string out;
  std::vector<uint32_t> samples;  // the game time at each sampled real ms
  int shown = 0;                  // frames that reached the screen
};

class ViewerTest : public testing::Test {
 protected:
  static constexpr uint32_t kStart = 100000;  // the simulator's first tick
  static constexpr uint32_t kLength = 3000;
  static constexpr uint32_t kGiveUp = 100 * kLength;
  // Samples are taken while the player waits, up to a wait's worth of game
  // time (8 ms at 8x) behind.
  static constexpr uint32_t kSampleMs = 10;

  void SetUp() override {
    platform::replay::Recording recording;
    ASSERT_TRUE(platform::replay::StartRecording(
                    file, std::make_unique<platform::sim::Simulator>(), recording).ok);
    platform::InstallBackend(std::move(recording.backend));
    Game()();
    ASSERT_TRUE(recording.finish().ok);
    platform::InstallBackend(nullptr);
  }

  static TinyGame Game() {
    TinyGame game;
    game.length = kLength;
    return game;
  }

  Watched Watch(const std::vector<Step>& steps, const std::vector<uint32_t>& sampled) {
    auto device = std::make_unique<platform::sim::Simulator>();
    platform::sim::Simulator& screen = *device;
    Viewer viewer([&] { return screen.Now() - kStart; }, nullptr);
    Watched watched;
    for (const Step& step : steps) screen.At(kStart + step.at, [&] { step.steer(viewer); });
    // A viewer left paused ends the replay, stopped, rather than the test.
    screen.At(kStart + kGiveUp, [&] { screen.Queue({platform::InputEvent::Quit}); });
    for (uint32_t at : sampled) {
      screen.At(kStart + at, [&] { watched.samples.push_back(viewer.Now().at); });
    }
    platform::replay::PlayOptions options;
    options.viewer = &viewer;
    std::ostringstream out, err;
    TinyGame game = Game();
    // The screen goes with the player; it is read while the game runs.
    watched.status = platform::replay::PlayReplay(file, std::move(device), options, out, err, [&] {
      int status = game();
      watched.shown = screen.Frames();
      return status;
    });
    watched.out = out.str() + err.str();
    return watched;
  }

  support::TempFolder folder{"replay-viewer"};
  const std::string file = folder.Host("replay.txt");
};

TEST_F(ViewerTest, PausesStepsChangesSpeedAndSeeks) {
  auto pause = [](Viewer& v) { v.TogglePause(); };
  auto speed = [](int index) { return [index](Viewer& v) { v.SetSpeed(index); }; };
  auto seek = [](uint32_t at) { return [at](Viewer& v) { v.SeekTo(at); }; };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<uint32_t> sampled;
    std::vector<uint32_t> expected;
    uint32_t near = kSampleMs;  // while paused, exactly
  } cases[] = {
      {"at 1x", {}, {500, 1000}, {500, 1000}},
      {"at 8x", {{100, speed(3)}}, {100, 300}, {100, 1700}},
      {"at 1/4x", {{100, speed(0)}}, {100, 500}, {100, 200}},
      {"paused for half a second", {{100, pause}, {600, pause}}, {500, 700}, {100, 200}},
      {"stepped while paused",
       {{100, pause}, {200, [](Viewer& v) { v.StepForward(); }},
        {300, [](Viewer& v) { v.StepForward(); }}, {400, [](Viewer& v) { v.StepBack(); }},
        {500, pause}},
       {150, 250, 350, 450}, {99, 100, 101, 100}, 0},
      {"sought ahead", {{100, seek(2500)}}, {200}, {2600}},
      {"sought back", {{2000, seek(500)}}, {2100}, {600}},
      {"sought back while paused", {{1000, pause}, {1100, seek(500)}, {1300, pause}},
       {1200, 1400}, {500, 600}},
      {"sought back 5 s from 1 s, to the start",
       {{1000, [](Viewer& v) { v.SeekBy(-5000); }}}, {1100}, {100}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Watched watched = Watch(test.steps, test.sampled);
    EXPECT_EQ(0, watched.status) << watched.out;
    // Played or passed over, every frame of the game was checked.
    EXPECT_EQ("replay matches: 3000 frames, 3000 virtual ms, 2 sounds\n", watched.out);
    ASSERT_EQ(test.expected.size(), watched.samples.size());
    for (size_t i = 0; i < test.expected.size(); ++i) {
      EXPECT_NEAR(test.expected[i], watched.samples[i], test.near) << "sample " << i;
    }
  }
}

// Frames passed over by a seek never reach the screen.
TEST_F(ViewerTest, ASeekShowsNothingOnTheWay) {
  Watched watched = Watch({{100, [](Viewer& v) { v.SeekTo(2900); }}}, {});
  EXPECT_EQ(0, watched.status) << watched.out;
  EXPECT_NEAR(200, watched.shown, 2);
}

// The checkpoint of the second second is damaged: whether a seek passes
// over it or it is played after the seek's target, the replay diverges there.
TEST_F(ViewerTest, ASeekChecksWhatItPassesOver) {
  std::string text = support::ReadFile(file);
  size_t line = text.find("\nc 2000 ");
  ASSERT_NE(std::string::npos, line) << text;
  size_t hash = text.find(' ', line + 8) + 1;
  text[hash] = text[hash] == '0' ? '1' : '0';
  std::ofstream(file, std::ios::binary) << text;
  for (uint32_t target : {2500u, 1500u}) {
    SCOPED_TRACE(target);
    Watched watched = Watch({{100, [target](Viewer& v) { v.SeekTo(target); }}}, {});
    EXPECT_EQ(1, watched.status);
    EXPECT_EQ(0u, watched.out.find("replay diverged at frame 2000 (tick 102000): the picture differs"))
        << watched.out;
  }
}

// A leap of the game's clock, less than a stall's worth or far more, is
// waited out for no longer than a stall: the game time beyond that passes at
// once.
TEST(Viewer, ALeapOfTheClockIsWaitedOutNoLongerThanAStall) {
  using platform::replay::kLongestWaitMs;
  for (uint32_t leap : {3000u, 2000000000u}) {
    SCOPED_TRACE(leap);
    uint32_t real = 0;
    Viewer viewer([&] { return real; }, nullptr);
    viewer.Begin(leap);
    ASSERT_TRUE(viewer.MayPlay(0));
    EXPECT_FALSE(viewer.MayPlay(leap));
    real = kLongestWaitMs - 1;
    EXPECT_FALSE(viewer.MayPlay(leap));
    real = kLongestWaitMs;
    EXPECT_TRUE(viewer.MayPlay(leap));
  }
}

}  // namespace
