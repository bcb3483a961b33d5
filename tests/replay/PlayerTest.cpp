// The player and the recorder around a game of a few lines, recorded once
// and played back by another that differs in one thing: whatever the
// difference, the replay must not match; and a recording that cannot be
// written says so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "TestHost.h"
#include "ReplayFile.h"
#include "TinyGame.h"
#include "Viewer.h"
#include "platform/core.h"
#include "platform/process.h"
#include "platform/replay.h"
#include "platform/sim.h"

namespace {

struct Played {
  int status = -1;
  std::string out;
  std::string err;
  size_t traced = 0;  // trace rows the game left
};

// How a run is set up: on a simulator with these options whose game lies
// at this path (the test's own when empty), with the trace on or off.
struct RunSetup {
  platform::sim::Options device;
  std::string executable;
  bool tracing = false;
  int queuedMoves = 0;  // stylus moves waiting in the device's queue at the start
};

RunSetup At(const std::string& executable) {
  RunSetup setup;
  setup.executable = executable;
  return setup;
}

RunSetup Traced(bool tracing) {
  RunSetup setup;
  setup.tracing = tracing;
  return setup;
}

class PlayerTest : public ::testing::Test {
 protected:
  static std::unique_ptr<platform::sim::Simulator> Device(const RunSetup& setup) {
    auto device = std::make_unique<platform::sim::Simulator>(setup.device);
    if (!setup.executable.empty()) device->SetExecutablePath(setup.executable);
    for (int move = 0; move < setup.queuedMoves; ++move) {
      platform::InputEvent event{platform::InputEvent::StylusMove};
      event.x = move % 240;
      event.y = move % 320;
      device->Queue(event);
    }
    return device;
  }

  std::string Record(const TinyGame& game, const RunSetup& setup = RunSetup()) {
    platform::replay::Recording recording;
    platform::Result started = platform::replay::StartRecording(file, Device(setup), recording);
    EXPECT_TRUE(started.ok) << started.reason;
    platform::InstallBackend(std::move(recording.backend));
    platform::SetTracing(setup.tracing);
    game();
    platform::Result finished = recording.finish();
    EXPECT_TRUE(finished.ok) << finished.reason;
    platform::InstallBackend(nullptr);
    return support::ReadFile(file);
  }

  Played Play(const TinyGame& game, bool realTime = false, const RunSetup& setup = RunSetup()) {
    platform::replay::Viewer viewer(platform::process::Milliseconds, nullptr);
    platform::replay::PlayOptions options;
    if (realTime) options.viewer = &viewer;
    std::ostringstream out, err;
    Played played;
    played.status =
        platform::replay::PlayReplay(file, Device(setup), options, out, err, [&] {
          if (setup.tracing) platform::SetTracing(true);
          int status = game();
          played.traced = platform::Trace().size();
          return status;
        });
    played.out = out.str();
    played.err = err.str();
    return played;
  }

  support::TempFolder folder{"replay-player"};
  const std::string file = folder.Host("replay.txt");
};

TEST_F(PlayerTest, AGameThatDiffersInOneThingDoesNotMatch) {
  TinyGame recorded;
  auto with = [&](auto change) {
    TinyGame game = recorded;
    change(game);
    return game;
  };
  struct Case {
    const char* what;
    TinyGame played;
    const char* says;  // in the line that says how the replay went
  } cases[] = {
      {"the same game", recorded, "replay matches: 40 frames, 40 virtual ms, 2 sounds"},
      {"a sound a millisecond later", with([](TinyGame& g) { g.sounds[1].at = 21; }),
       "a different sound, or at another tick"},
      {"another sound", with([](TinyGame& g) { g.sounds[1].name = L"\\c.wav"; }),
       "a different sound, or at another tick"},
      {"the same sounds the other way round",
       with([](TinyGame& g) { std::swap(g.sounds[0].name, g.sounds[1].name); }),
       "a different sound, or at another tick"},
      {"a sound fewer", with([](TinyGame& g) { g.sounds.pop_back(); }),
       "sounds started: 2 recorded, 1 replayed"},
      {"ends before the recording", with([](TinyGame& g) { g.length = 30; }),
       "the game ended before the recording did"},
      {"goes on after it", with([](TinyGame& g) { g.length = 50; }), "more often than recorded"},
      {"looks at its input less", with([](TinyGame& g) { g.looks = 1; }),
       "the game asked for input fewer times than recorded"},
      {"looks at its input more", with([](TinyGame& g) { g.looks = 3; }),
       "the game asked for input more often than recorded"},
  };
  Record(recorded);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Played played = Play(test.played);
    bool matches = test.says[0] == 'r';
    EXPECT_EQ(matches ? 0 : 1, played.status) << played.out << played.err;
    EXPECT_NE(std::string::npos, played.out.find(test.says)) << played.out;
    if (!matches) {
      EXPECT_EQ(0u, played.out.find("replay diverged at frame ")) << played.out;
    }
  }
}

// A sound beside the game is known by its name alone, so a replay matches
// wherever the game lies; a sound elsewhere keeps its whole path.
TEST_F(PlayerTest, SoundsBesideTheGameMatchWhereverItLies) {
  TinyGame recorded;
  recorded.sounds = {{10, L"\\one\\a.wav"}, {20, L"\\b.wav"}};
  Record(recorded, At("/one/game"));
  struct Case {
    const char* what;
    const char* executable;
    const wchar_t* sound;  // the first
    bool matches;
  } cases[] = {
      {"moved, its sound with it", "/two/game", L"\\two\\a.wav", true},
      {"moved, its sound left behind", "/two/game", L"\\one\\a.wav", false},
      {"in a folder its old one's name starts with", "/on/game", L"\\on\\a.wav", true},
      {"with no folder at all", "game", L"\\one\\a.wav", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    TinyGame game = recorded;
    game.sounds[0].name = test.sound;
    Played played = Play(game, false, At(test.executable));
    EXPECT_EQ(test.matches ? 0 : 1, played.status) << played.out << played.err;
  }
}

// TinyGame on a device without a window, as the first release recorded
// it: the refusal's answer and, on a line of its own, the host's reason.
const char kRefusedWindowReplay[] =
    "skyfall replay 1\n"
    "game skyfall-1\n"
    "screen 240 320\n"
    "start 100000\n"
    "trace 0\n"
    "executable /bin/game\n"
    "e the simulated device was started without a window\n"
    "w 0 1\n"
    "t 0:1*10 2 1*9 2 1*20\n"
    "i 80\n"
    "c 0 100040 156ed4086987e325 2 936889ad5acf7622\n"
    "end\n";
const char kNoWindow[] = "the simulated device was started without a window";

RunSetup NoWindow() {
  RunSetup setup;
  setup.device.noWindow = true;
  return setup;
}

TEST_F(PlayerTest, ARefusedWindowIsRecordedAndPlayedAsTheFirstReleaseDid) {
  // The refusal's two lines are written as the first release wrote them.
  const std::string refusal = std::string("\ne ") + kNoWindow + "\nw 0 1\n";
  EXPECT_NE(std::string::npos, Record(TinyGame(), NoWindow()).find(refusal));
  std::ofstream(file, std::ios::binary) << kRefusedWindowReplay;
  // Played on a screen with a window or without, the recorded refusal and
  // its reason are the answer, said once.
  for (bool screenWindow : {true, false}) {
    SCOPED_TRACE(screenWindow ? "on a window" : "on no window");
    testing::internal::CaptureStderr();
    Played played = Play(TinyGame(), false, screenWindow ? RunSetup() : NoWindow());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ("replay matches: 0 frames, 40 virtual ms, 2 sounds\n", played.out);
    EXPECT_NE(std::string::npos, said.find(kNoWindow)) << said;
    EXPECT_EQ(said.find(kNoWindow), said.rfind(kNoWindow)) << said;
  }
}

// A window the recording had and the screen cannot give stops the replay,
// with the screen's reason.
TEST_F(PlayerTest, AWindowTheScreenCannotGiveStopsTheReplay) {
  Record(TinyGame());
  Played played = Play(TinyGame(), false, NoWindow());
  EXPECT_EQ(0, played.status);
  const std::string stopped = "replay stopped at frame 0 (tick 100000): no window to show it in: ";
  EXPECT_EQ(0u, played.out.find(stopped + kNoWindow)) << played.out;
}

// A run that held the claim plays only where this copy holds it: beside a
// running copy it stops before the game takes the running copy's log, and
// brings that copy forward. A recorded refusal plays anywhere.
TEST_F(PlayerTest, ARunThatHeldTheClaimPlaysOnlyWhereThisCopyHoldsIt) {
  TinyGame game;
  game.oneCopy = true;
  const struct {
    bool recordedBesideAnother;
    bool playedBesideAnother;
    const char* out;  // how it begins
    int raises;       // of the copy beside the player
  } cases[] = {
      {false, false, "replay matches: 40 frames", 0},
      {false, true,
       "replay stopped at frame 0 (tick 100000): the game is running; a replay plays only "
       "while it does not\n",
       1},
      {true, true, "replay matches: 0 frames", 0},
      {true, false, "replay matches: 0 frames", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.recordedBesideAnother) + std::to_string(c.playedBesideAnother));
    RunSetup recorded;
    recorded.device.otherCopy = c.recordedBesideAnother;
    Record(game, recorded);
    platform::sim::Options played;
    played.otherCopy = c.playedBesideAnother;
    auto screen = std::make_unique<platform::sim::Simulator>(played);
    platform::sim::Simulator& beside = *screen;  // goes with the replay
    int raises = -1;
    std::ostringstream out, err;
    EXPECT_EQ(0, platform::replay::PlayReplay(file, std::move(screen), {}, out, err, [&] {
                int status = game();
                raises = beside.OtherCopyRaises();
                return status;
              }));
    EXPECT_EQ(0u, out.str().find(c.out)) << out.str();
    EXPECT_EQ(c.raises, raises);
  }
}

// The trace is the core's own record: the backend sees the same calls with
// it on or off, so a recording is the same either way and plays either way.
TEST_F(PlayerTest, TheTraceChangesNeitherARecordingNorItsPlaying) {
  TinyGame game;
  EXPECT_EQ(Record(game), Record(game, Traced(true)));
  for (bool recordedTracing : {true, false}) {
    SCOPED_TRACE(recordedTracing ? "recorded with the trace on" : "recorded with the trace off");
    Record(game, Traced(recordedTracing));
    Played played = Play(game, false, Traced(!recordedTracing));
    EXPECT_EQ(0, played.status) << played.out << played.err;
    EXPECT_EQ("replay matches: 40 frames, 40 virtual ms, 2 sounds\n", played.out);
    EXPECT_EQ(!recordedTracing, played.traced > 0) << "played the other way";
  }
}

// The first tick count of the recording leaps by 2^31 - 1 ms: watched at
// real speed, the leap is a stall that is waited out for at most a second
// and a bit, not for 24.8 days. Played in a thread of its own, so that a
// wait too long fails the test in seconds rather than hanging it: nothing
// stops a thread from outside, so the test program ends with it.
TEST_F(PlayerTest, WatchingWaitsOutALeapOfTheClockNoLongerThanAStall) {
  TinyGame game;
  std::string text = Record(game);
  size_t ticks = text.find("\nt 0:");
  ASSERT_NE(std::string::npos, ticks) << text;
  text.replace(ticks, 5, "\nt 2147483647:");
  std::ofstream(file, std::ios::binary) << text;
  auto began = std::chrono::steady_clock::now();
  std::promise<bool> diverged;
  std::future<bool> said = diverged.get_future();
  std::thread watching(
      [&] { diverged.set_value(Play(game, true).out.find("replay diverged at frame 0 ") == 0); });
  if (said.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the leap was waited out for longer than a stall";
    std::fflush(stdout);
    std::_Exit(1);
  }
  watching.join();
  EXPECT_TRUE(said.get()) << "the replay did not diverge at once";
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

TEST_F(PlayerTest, ARecordingThatCannotBeWrittenSaysSo) {
  struct Case {
    const char* what;
    std::string file;
    bool starts;
    const char* error;
  };
  std::vector<Case> cases = {
      {"a folder", folder.Path(), false, support::kFolderOpenedToWrite},
      {"a folder that is not there", folder.Host("none/replay.txt"), false,
       "/none/replay.txt: No such file or directory"},
  };
  const std::string full = support::kFullDevice;
  if (!full.empty()) {
    cases.push_back(
        {"a full disk", full, true, "cannot write replay /dev/full: No space left on device"});
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    platform::replay::Recording recording;
    platform::Result said = platform::replay::StartRecording(
        test.file, std::make_unique<platform::sim::Simulator>(), recording);
    ASSERT_EQ(test.starts, said.ok);
    if (test.starts) {
      platform::InstallBackend(std::move(recording.backend));
      TinyGame()();
      said = recording.finish();
      EXPECT_FALSE(said.ok);
      platform::InstallBackend(nullptr);
    }
    EXPECT_NE(std::string::npos, said.reason.find(test.error)) << said.reason;
  }
}

// Answers naming a folder 2000 bytes long, one a millisecond, fill the file
// to its cap in the fifth second of a run: the recording stops there, says
// so, and what it wrote reads back as a replay cut short at the fourth.
TEST_F(PlayerTest, ARecordingStopsAtTheCapAsAReplayCutShort) {
  auto device = std::make_unique<platform::sim::Simulator>();
  platform::sim::Simulator& simulator = *device;
  simulator.SetExecutablePath("/" + std::string(2000, 'a') + "/game");
  platform::replay::Recording recording;
  ASSERT_TRUE(platform::replay::StartRecording(file, std::move(device), recording).ok);
  platform::InstallBackend(std::move(recording.backend));
  TinyGame game;
  game.length = 6000;
  game.askPath = 1;
  game();
  platform::Result finished = recording.finish();
  EXPECT_TRUE(finished.ok) << finished.reason;
  ASSERT_EQ(1u, simulator.Reports().size());
  EXPECT_EQ(0u,
            simulator.Reports()[0].find("the replay reached its cap of 8388608 bytes at 5000 ms"))
      << simulator.Reports()[0];
  platform::InstallBackend(nullptr);
  std::string text = support::ReadFile(file);
  EXPECT_LE(text.size(), 8u * 1024 * 1024);
  EXPECT_GT(text.size(), 6u * 1024 * 1024);
  EXPECT_EQ(std::string::npos, text.find("\nend\n"));
  Played played = Play(game);
  EXPECT_EQ(0, played.status) << played.err;
  EXPECT_EQ(0u, played.out.find("replay ends early at frame 4000 ")) << played.out;
}

// The page keeps less than a file may hold: a recording into a stream stops
// at the cap it is given, as a file's stops at its own: here, answers of 56
// bytes a millisecond reach it in the second second.
TEST_F(PlayerTest, ARecordingIntoAStreamStopsAtTheCapItIsGiven) {
  auto device = std::make_unique<platform::sim::Simulator>();
  platform::sim::Simulator& simulator = *device;
  simulator.SetExecutablePath("/" + std::string(50, 'a') + "/game");
  auto stream = std::make_unique<std::ostringstream>();
  std::ostringstream& written = *stream;
  platform::replay::Recording recording =
      platform::replay::RecordInto(std::move(stream), std::move(device), 64 * 1024);
  platform::InstallBackend(std::move(recording.backend));
  TinyGame game;
  game.length = 2000;
  game.askPath = 1;
  game();
  platform::Result finished = recording.finish();
  EXPECT_TRUE(finished.ok) << finished.reason;
  ASSERT_EQ(1u, simulator.Reports().size());
  EXPECT_EQ(0u, simulator.Reports()[0].find("the replay reached its cap of 65536 bytes at 2000 ms"))
      << simulator.Reports()[0];
  std::string text = written.str();
  platform::InstallBackend(nullptr);
  EXPECT_LE(text.size(), 64u * 1024);
  std::ofstream(file, std::ios::binary) << text;
  Played played = Play(game);
  EXPECT_EQ(0, played.status) << played.err;
  EXPECT_EQ(0u, played.out.find("replay ends early at frame 1000 ")) << played.out;
}

// A host may queue more input than a second of a replay holds (a page's
// script can): the recording takes a second's most and leaves the rest for
// the seconds after, so that every input reaches the game and it plays back.
TEST_F(PlayerTest, InputBeyondWhatASecondHoldsWaitsForTheNext) {
  TinyGame game;
  game.length = 3500;
  game.drains = true;
  RunSetup flooded;
  flooded.queuedMoves = 40000;
  const std::string text = Record(game, flooded);
  size_t moves = 0;
  for (size_t at = text.find(" move:"); at != std::string::npos; at = text.find(" move:", at + 1)) {
    ++moves;
  }
  EXPECT_EQ(40000u, moves);
  Played played = Play(game);
  EXPECT_EQ(0, played.status) << played.err;
  EXPECT_EQ(0u, played.out.find("replay matches: ")) << played.out;
}

// The cap leaves room for the end mark: a recording that ends with it just
// at the cap is whole, and one a byte over is cut at its last second.
TEST_F(PlayerTest, ARecordingThatEndsAtItsCapKeepsItsEndMark) {
  struct Recorded {
    std::string text;
    size_t reports = 0;
  };
  auto record = [](size_t largest) {
    auto device = std::make_unique<platform::sim::Simulator>();
    platform::sim::Simulator& simulator = *device;
    auto stream = std::make_unique<std::ostringstream>();
    std::ostringstream& written = *stream;
    platform::replay::Recording recording =
        platform::replay::RecordInto(std::move(stream), std::move(device), largest);
    platform::InstallBackend(std::move(recording.backend));
    TinyGame game;
    game.length = 1500;
    game();
    EXPECT_TRUE(recording.finish().ok);
    Recorded recorded{written.str(), simulator.Reports().size()};
    platform::InstallBackend(nullptr);
    return recorded;
  };
  const std::string whole = record(1 << 20).text;
  ASSERT_EQ(whole.size() - 4, whole.rfind("end\n"));
  Recorded atTheCap = record(whole.size());
  EXPECT_EQ(whole, atTheCap.text);
  EXPECT_EQ(0u, atTheCap.reports);
  Recorded over = record(whole.size() - 1);
  EXPECT_EQ(std::string::npos, over.text.find("\nend\n"));
  EXPECT_EQ(0u, whole.find(over.text));
  EXPECT_LT(over.text.size(), whole.size() - 40) << "without its last second";
  EXPECT_EQ(1u, over.reports);
}

// A file that lost only its end mark plays to the game's end and says so:
// the recording may have been cut there.
TEST_F(PlayerTest, AFileWithoutItsEndMarkIsNotTakenForWhole) {
  TinyGame game;
  std::string text = Record(game);
  ASSERT_EQ(text.size() - 4, text.rfind("end\n"));
  std::ofstream(file, std::ios::binary) << text.substr(0, text.size() - 4);
  Played played = Play(game);
  EXPECT_EQ(0, played.status) << played.err;
  EXPECT_EQ(0u, played.out.find("replay ends early at frame 40 (tick 100040): the file stops "
                                "before its end mark"))
      << played.out;
}

// A game that asks more in a second than the reader takes of one (this
// game asks for its path once a pass at most) is not recorded past it: the
// recording stops before that second, says so, and stays a replay cut
// short. Input a host delivers beyond a second's share waits instead.
TEST_F(PlayerTest, ASecondOfMoreAnswersThanAReplayHoldsEndsTheRecording) {
  struct Case {
    int askPath;  // GetModuleFileNameW calls a pass
    const char* report;  // empty: none
    const char* played;
  } cases[] = {
      {1, "", "replay matches: 3000 frames"},
      {2,
       "the second up to 1000 ms claims 2000 answers on the executable path in one second of game "
       "time, where a real run has at most 1001: the rest of the run is not recorded",
       "replay ends early at frame 1 "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.askPath);
    auto device = std::make_unique<platform::sim::Simulator>();
    platform::sim::Simulator& simulator = *device;
    platform::replay::Recording recording;
    ASSERT_TRUE(platform::replay::StartRecording(file, std::move(device), recording).ok);
    platform::InstallBackend(std::move(recording.backend));
    TinyGame game;
    game.length = 3000;
    game.askPath = test.askPath;
    game();
    EXPECT_TRUE(recording.finish().ok);
    std::vector<std::string> reports = simulator.Reports();
    platform::InstallBackend(nullptr);
    EXPECT_EQ(*test.report ? std::vector<std::string>{test.report} : std::vector<std::string>{},
              reports);
    Played played = Play(game);
    EXPECT_EQ(0, played.status) << played.err;
    EXPECT_EQ(0u, played.out.find(test.played)) << played.out;
  }
}

}  // namespace
