// Scripted games recorded by game-sim and replayed by it: each mode, a
// Campaign through the shop and a run across the 2^32 tick wrap repeat to the
// bit; a replay edited by one tick or one tap diverges in the second it was
// edited; a cut or foreign file gets its defined answer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "SimRun.h"
#include "Menus.h"
#include "TestPlayer.h"
#include "platform/process.h"

using namespace scenario;

namespace {

struct Replayed {
  int status = -1;
  std::string out;
  std::string err;
};

// game-sim --replay FILE in the recording's folder, with these options.
Replayed Replay(const SimRun& recorded, const std::string& file,
                const std::string& options = "") {
  Replayed run;
  run.status = RunGameSimIn(recorded.dir, "--replay " + file + " " + options, "replay-out.txt",
                            "replay-err.txt", recorded.VirtualMs());
  run.out = recorded.File("replay-out.txt");
  run.err = recorded.File("replay-err.txt");
  return run;
}

void Write(const SimRun& run, const std::string& name, const std::string& text) {
  std::ofstream(run.dir + "/" + name, std::ios::binary) << text;
}

std::string Matches(const SimRun& recorded) {
  return "replay matches: " + std::to_string(recorded.Frames()) + " frames, " +
         std::to_string(recorded.VirtualMs()) + " virtual ms, " +
         std::to_string(recorded.Sounds()) + " sounds\n";
}

// A busy stretch of one mode: a tap every 150 ms across the sky.
Script Busy(Mode mode, uint32_t length) {
  Script script;
  uint32_t at = StartGame(script, kMenuShown, mode, Easy);
  for (int i = 0; at + 150 * i < length; ++i) {
    script.Tap(at + 150 * i, 30 + (i * 47) % 180, 150 + (i * 31) % 100);
  }
  return script.End(length);
}

SimRun Record(const Script& script, const std::string& options = "") {
  SimRun run = RunGameSim(script, {"--record replay.txt " + options});
  EXPECT_EQ(0, run.status) << run.err;
  return run;
}

TEST(ReplayScenario, RecordedRunsReplayToTheBit) {
  Script campaign;
  StartGame(campaign, kMenuShown, Campaign, Easy);
  campaign.End(60000);
  PlayerPolicy policy;
  policy.shopVisits = {{{400, 60, 68}, {500, 60, 290}}};  // a nuke bought at the first visit
  TestPlayer player(policy);
  campaign = player.Play(campaign);
  ASSERT_FALSE(player.Seen().shopReturns.empty()) << "the player never left the shop";

  struct Case {
    const char* what;
    Script script;
    std::string options;
  } cases[] = {
      {"Survival", Busy(Survival, 15000), ""},
      {"Time attack", Busy(TimeAttack, 25000), ""},
      {"Campaign through the shop", campaign, ""},
      {"across the tick wrap", Busy(Survival, 12000), "--start-tick 4294962296"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SimRun recorded = Record(test.script, test.options);
    Replayed replayed = Replay(recorded, "replay.txt");
    EXPECT_EQ(0, replayed.status) << replayed.err;
    EXPECT_EQ(Matches(recorded), replayed.out);
  }
}

TEST(ReplayScenario, PicturesOfAReplayAreTheRecordedRunsPictures) {
  Script script = Busy(Survival, 6000);
  script.Shot(2000, "at2000.png").Shot(5000, "at5000.png");
  SimRun recorded = Record(script);
  // Recording changes nothing the player sees: the artwork, the sounds.
  SimRun plain = RunGameSim(script);
  EXPECT_EQ(plain.File("at2000.png"), recorded.File("at2000.png"));
  EXPECT_EQ(plain.out, recorded.out);
  Replayed replayed = Replay(recorded, "replay.txt", "--shot-every 1000 shots");
  ASSERT_EQ(0, replayed.status) << replayed.err;
  EXPECT_EQ(recorded.File("at2000.png"), recorded.File("shots/000002000.png"));
  EXPECT_EQ(recorded.File("at5000.png"), recorded.File("shots/000005000.png"));
  EXPECT_FALSE(recorded.File("shots/000000000.png").empty());
}

// The frame a divergence line names.
long DivergedAt(const std::string& out) {
  std::smatch found;
  if (!std::regex_search(out, found, std::regex("^replay diverged at frame ([0-9]+) "))) return -1;
  return std::stol(found[1]);
}

TEST(ReplayScenario, AReplayEditedByOneTickOrOneTapDivergesInThatSecond) {
  SimRun recorded = Record(Busy(Survival, 8000));
  const std::string original = recorded.File("replay.txt");
  // The second segment holds the first tap ("New game") and ends at frame 1000.
  const std::string tap = "down:120,130 up:120,130";
  const size_t second = original.find("\nc 1 ") + 1;
  const size_t secondTicks = original.find("\nt 0:", second) + 3;
  ASSERT_NE(std::string::npos, original.find(tap));
  struct Case {
    const char* what;
    std::string edited;
  } cases[] = {
      {"one tick", original.substr(0, secondTicks) + "1" + original.substr(secondTicks + 1)},
      {"one tap", std::regex_replace(original, std::regex(tap), "down:5,5 up:5,5",
                                     std::regex_constants::format_first_only)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ASSERT_NE(original, test.edited);
    Write(recorded, "edited.txt", test.edited);
    Replayed replayed = Replay(recorded, "edited.txt");
    EXPECT_EQ(1, replayed.status) << replayed.out << replayed.err;
    long frame = DivergedAt(replayed.out);
    EXPECT_GT(frame, 1) << replayed.out;
    EXPECT_LE(frame, 1000) << replayed.out;
  }
}

TEST(ReplayScenario, CutAndForeignFilesGetTheirDefinedAnswer) {
  SimRun recorded = Record(Busy(TimeAttack, 5000));
  const std::string original = recorded.File("replay.txt");
  // Cut in the middle of the fourth second: three checkpoints after the first frame's.
  size_t third = original.find("\nc 3000 ");
  ASSERT_NE(std::string::npos, third);
  Write(recorded, "cut.txt", original.substr(0, original.find('\n', third + 1) + 40));
  Replayed cut = Replay(recorded, "cut.txt");
  EXPECT_EQ(0, cut.status) << cut.err;
  EXPECT_NE(std::string::npos, cut.out.find("replay ends early at frame 3000 ")) << cut.out;
  EXPECT_NE(std::string::npos, cut.out.find("replay matches: 3000 frames, 3000 virtual ms"))
      << cut.out;

  Write(recorded, "script.replay", "wait 100\ntap 10 10\n");
  Replayed foreign = Replay(recorded, "script.replay");
  EXPECT_EQ(2, foreign.status);
  EXPECT_EQ("", foreign.out);
  EXPECT_EQ("game-sim: cannot replay script.replay: not a replay: it does not start with "
            "\"skyfall replay\"\n",
            foreign.err);

  Replayed missing = Replay(recorded, "nothing-here.txt");
  EXPECT_EQ(2, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("cannot replay nothing-here.txt")) << missing.err;

  Replayed withScript = Replay(recorded, "replay.txt", "script.txt");
  EXPECT_EQ(2, withScript.status);
  EXPECT_NE(std::string::npos, withScript.err.find("takes no script")) << withScript.err;
}

// The tick of each checkpoint in a replay's text, in order.
std::vector<uint32_t> CheckpointTicks(const std::string& text) {
  std::vector<uint32_t> ticks;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string letter;
    uint32_t frame = 0, tick = 0;
    if (words >> letter >> frame >> tick && letter == "c") ticks.push_back(tick);
  }
  return ticks;
}

// game-sim records ten minutes of play, with a screenshot each second, and
// is killed once it has passed its fifth: the file holds every second up to
// the one before the last screenshot taken, and plays up to its last.
TEST(ReplayScenario, ARecordingKilledMidRunKeepsEverySecondUpToTheLast) {
  Script script;
  for (uint32_t second = 1; second <= 600; ++second) {
    script.Shot(second * 1000, std::to_string(second) + ".png");
  }
  SimRun run;
  run.folder = std::make_shared<const support::TempFolder>("game-sim");
  run.dir = run.folder->Path();
  Write(run, "long.txt", script.End(600000).Text());
  platform::process::Child gameSim(SKYFALL_GAME_SIM, {"--record", "killed.txt", "long.txt"},
                                   run.dir, "", "");
  ASSERT_TRUE(gameSim.Started()) << platform::process::LastFailure();
  auto began = std::chrono::steady_clock::now();
  auto shots = [&] {
    uint32_t last = 0;
    while (std::ifstream(run.dir + "/" + std::to_string(last + 1) + ".png")) ++last;
    return last;
  };
  uint32_t shot = 0;
  while ((shot = shots()) < 5 && std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
    platform::process::SleepMilliseconds(1);
  }
  ASSERT_EQ(std::nullopt, gameSim.Wait(0)) << "game-sim ended before it was killed";
  gameSim.Kill();
  ASSERT_GE(shot, 5u) << "game-sim never reached its fifth second";

  std::vector<uint32_t> ticks = CheckpointTicks(run.File("killed.txt"));
  ASSERT_GE(ticks.size(), shot) << "a second before the kill is missing";
  EXPECT_EQ(100000u, ticks[0]) << "the first frame's checkpoint";
  for (size_t second = 1; second < ticks.size(); ++second) {
    EXPECT_EQ(100000 + 1000 * second, ticks[second]) << "second " << second;
  }
  Replayed replayed = Replay(run, "killed.txt");
  EXPECT_EQ(0, replayed.status) << replayed.err;
  std::string frames = std::to_string(ticks.size() - 1) + "000";
  EXPECT_EQ(0u, replayed.out.find("replay ends early at frame " + frames + " ")) << replayed.out;
  EXPECT_NE(std::string::npos, replayed.out.find("replay matches: " + frames + " frames"))
      << replayed.out;
}

// Two replays written by game-sim of release 1.0.0, the format's version 1,
// of tests/replay/fixtures/1.0.0.script (taps, a change of focus, a key and
// an explosion's sound): the one recorded without the trace plays and
// matches this version's run of the script; the one with it is refused.
// This version records the same file with the trace on or off.
TEST(ReplayScenario, ReplaysOfTheFirstReleasePlayUnlessTraced) {
  const std::string fixtures = SKYFALL_SOURCE_DIR "/tests/replay/fixtures/";
  const std::string script = fixtures + "1.0.0.script";
  support::TempFolder folder("replay-1.0.0");
  auto said = [&](const std::string& name) { return support::ReadFile(folder.Host(name)); };
  const uint32_t played = 8303;  // ms of game time
  ASSERT_EQ(0, RunGameSimIn(folder.Path(), "--record now.txt " + script, "out.txt", "err.txt",
                            played))
      << said("err.txt");
  EXPECT_EQ("frames 8204, virtual ms 8303, sounds 1\n", said("out.txt"));
  ASSERT_EQ(0, RunGameSimIn(folder.Path(), "--trace trace.txt --record traced.txt " + script,
                            "out.txt", "err.txt", played));
  EXPECT_EQ(said("now.txt"), said("traced.txt"));
  const std::string matches = "replay matches: 8204 frames, 8303 virtual ms, 1 sounds\n";
  struct Case {
    std::string file;
    int status;
    std::string says;
  } cases[] = {
      {folder.Host("now.txt"), 0, matches},
      {fixtures + "1.0.0-untraced.txt", 0, matches},
      {fixtures + "1.0.0-traced.txt", 2,
       "game-sim: cannot replay " + fixtures +
           "1.0.0-traced.txt: recorded by version 1.0.0 "
           "with the trace on, whose readings of the clock for the trace no later version repeats: "
           "record the run again\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    int status =
        RunGameSimIn(folder.Path(), "--replay " + test.file, "out.txt", "err.txt", played);
    EXPECT_EQ(test.status, status) << said("err.txt");
    EXPECT_EQ(test.says, said(status == 2 ? "err.txt" : "out.txt"));
  }
}

}  // namespace
