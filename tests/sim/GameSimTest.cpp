// game-sim in-process: options, the script's timing on the virtual clock,
// the end of a run, screenshots, the trace file and the summary line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSimTest.h"
#include "platform/core.h"
#include "platform/sim/GameSim.h"
#include "platform/sim/Screenshot.h"

// The waits add up, 10 and then 10 + 20 = 30, and a tap arrives as two messages, 513 and 514,
// within the same ms. With the default step of 1 a frame falls on each ms from 0 to 29, hence 30
// frames.
TEST_F(GameSimTest, CommandsTakeEffectWhenTheWaitsBeforeThemHavePassed) {
  Outcome run = Run({}, "wait 10\ntap 5 6\nwait 20\n");
  EXPECT_EQ((std::vector<std::string>{"10 513", "10 514", "30 18"}), game.messages)
      << "the tap at 10 ms, then WM_QUIT when the script ends at 30 ms";
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("frames 30, virtual ms 30, sounds 0\n", run.out);
  EXPECT_EQ("", run.err);
}

// The start lies 6 ms below the 32-bit limit, so the clock wraps during the run: the frames at 0,
// 4 and 8 ms fall on ticks 4294967290, 4294967294 and 2. The offsets in the messages must come out
// right all the same. The 1 ms sleep from 8 takes a whole step, which makes the total 12.
TEST_F(GameSimTest, StartTickAndStepShapeTheClock) {
  Outcome run = Run({"--start-tick", "4294967290", "--step", "4", "-"}, "wait 10\nkey 27\n");
  EXPECT_EQ(4294967290u, game.start);
  EXPECT_EQ((std::vector<std::string>{"9 256"}), game.messages)
      << "stamped with what the game knows: it read 8, then slept 1 ms";
  EXPECT_EQ("frames 3, virtual ms 12, sounds 0\n", run.out)
      << "frames at 0, 4 and 8; the key falls due at 10, inside the sleep from 8 to 12, and "
         "reaches the queue when the game looks next";
}

TEST_F(GameSimTest, GameThatEndsFirstSkipsTheRestAndReportsItsOwnTime) {
  game.status = 3;
  std::string never = File("never.png");
  // Key 27 makes the test's game quit at 5 ms, 100 ms before the shot is due. The file must
  // therefore be missing, and the summary counts 5 ms and not the script's 105.
  Outcome run = Run({}, "wait 5\nkey 27\nwait 100\nshot " + never + "\n");
  EXPECT_EQ(3, run.status) << "the game's own status";
  EXPECT_EQ("frames 5, virtual ms 5, sounds 0\n", run.out);
  EXPECT_FALSE(std::filesystem::exists(never));
}

TEST_F(GameSimTest, ScreenshotWidensRgb565ByBitReplication) {
  game.picture[0] = 0xF800;
  game.picture[1] = 0x07E0;
  game.picture[2] = 0x001F;
  // Index 240 is the first pixel of the second row, as rows are 240 wide. 0x8410 holds 16, 32 and
  // 16: five bits widen to 16 * 8 + 16 / 4 = 132, and six bits to 32 * 4 + 32 / 16 = 130, the
  // values checked at (0, 1).
  game.picture[240] = 0x8410;
  game.picture[240 * 320 - 1] = 0xFFFF;
  std::string shot = File("shot.png");
  ASSERT_EQ(0, Run({}, "wait 3\nshot " + shot + "\n").status);
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(nullptr, loaded) << IMG_GetError();
  // Converted to RGB24 so that the bytes can be read as red, green, blue whatever format the
  // loaded picture came in; rows are stepped by pitch, which may exceed 3 * 240.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(nullptr, rgb);
  EXPECT_EQ(240, rgb->w);
  EXPECT_EQ(320, rgb->h);
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + 3 * x;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ((std::vector<int>{255, 0, 0}), pixel(0, 0));
  EXPECT_EQ((std::vector<int>{0, 255, 0}), pixel(1, 0));
  EXPECT_EQ((std::vector<int>{0, 0, 255}), pixel(2, 0));
  EXPECT_EQ((std::vector<int>{132, 130, 132}), pixel(0, 1));
  EXPECT_EQ((std::vector<int>{255, 255, 255}), pixel(239, 319));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), pixel(3, 0));
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);
}

TEST_F(GameSimTest, ScreenshotThatCannotBeWrittenIsReportedAndFailsTheRun) {
  std::string shot = File("missing/dir/shot.png");
  Outcome run = Run({}, "wait 1\nshot " + shot + "\nwait 1\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(0u, run.err.find("game-sim: line 2: cannot write " + shot + ": ")) << run.err;
  EXPECT_EQ("frames 2, virtual ms 2, sounds 0\n", run.out) << "the run itself went on";
}

TEST_F(GameSimTest, TraceFileHoldsEveryCall) {
  std::string trace = File("trace.txt");
  ASSERT_EQ(0, Run({"--trace", trace}, "wait 1\n").status);
  std::ifstream file(trace);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(platform::FormatTrace(), text.str());
  std::string first;
  std::getline(text.seekg(0), first);
  EXPECT_EQ("100000 GetTickCount", first);
  // The line breaks on both sides pin the match to a whole line, one ms after the start tick of
  // 100000.
  EXPECT_NE(std::string::npos, text.str().find("\n100001 PeekMessageW 0 0 0 1\n"));
}

// With the trace on, the simulator answers the same calls: the recording is
// the same file, and it plays.
TEST_F(GameSimTest, TheTraceLeavesARecordingAsItIs) {
  // The waits come to 10 + 3 + 1500 = 1513 ms, with a frame at each ms from 0 to 1512: 1513
  // frames, and the last clock read at 1512.
  const std::string script = "wait 10\ntap 5 6\nfocus off\nwait 3\nfocus on\nwait 1500\n";
  const std::string untraced = File("untraced.txt"), traced = File("traced.txt");
  ASSERT_EQ(0, Run({"--record", untraced}, script).status);
  ASSERT_EQ(0, Run({"--trace", File("trace.txt"), "--record", traced}, script).status);
  EXPECT_EQ(support::ReadFile(untraced), support::ReadFile(traced));
  for (const std::string& file : {untraced, traced}) {
    SCOPED_TRACE(file);
    // The script is empty because a replay takes its input from the recording.
    Outcome played = Run({"--replay", file}, "");
    EXPECT_EQ(0, played.status) << played.err;
    EXPECT_EQ("replay matches: 1513 frames, 1512 virtual ms, 0 sounds\n", played.out)
        << "the game read the clock last at 1512 ms, then slept and ended on WM_QUIT";
  }
}

TEST_F(GameSimTest, DeviceOptionsReachTheSimulator) {
  std::ostringstream out, err;
  platform::sim::Arguments parsed;
  // Answer comes back false when the command line is good and the run may go on; the values are
  // then in parsed.
  EXPECT_FALSE(platform::process::Answer(
      platform::sim::SimCommandLine(parsed),
      {"--start-tick", "4294967295", "--step", "1000", "--trace", "t.txt", "--no-display",
       "--other-copy", "s.txt"},
      out, err))
      << err.str();
  EXPECT_EQ(4294967295u, parsed.device.startTick);
  EXPECT_EQ(1000u, parsed.device.step);
  EXPECT_EQ("t.txt", parsed.trace);
  EXPECT_TRUE(parsed.device.noDisplay);
  EXPECT_TRUE(parsed.device.otherCopy);
  EXPECT_EQ("s.txt", parsed.script);
  platform::sim::Arguments defaults;
  EXPECT_FALSE(platform::process::Answer(platform::sim::SimCommandLine(defaults), {}, out, err));
  EXPECT_EQ("-", defaults.script);
  EXPECT_EQ(100000u, defaults.device.startTick);
  EXPECT_EQ(1u, defaults.device.step);
}

// Nothing runs when the command line or the script is wrong: exit 2 and
// one clear line first.
TEST_F(GameSimTest, BadUsageExitsWithTwoBeforeTheGameStarts) {
  struct Case {
    std::vector<std::string> arguments;
    std::string script;
    std::string message;
  } cases[] = {
      {{"--step", "0"}, "", "game-sim: --step needs a number from 1 to 1000, got \"0\""},
      {{"--step", "1001"}, "", "game-sim: --step needs a number from 1 to 1000, got \"1001\""},
      {{"--start-tick", "4294967296"},
       "",
       "game-sim: --start-tick needs a number from 0 to 4294967295, got \"4294967296\""},
      {{"--start-tick"}, "", "game-sim: --start-tick needs a number from 0 to 4294967295"},
      {{"--trace"}, "", "game-sim: --trace needs a file name"},
      {{"--fast"}, "", "game-sim: unknown option \"--fast\""},
      {{"a.txt", "b.txt"}, "", "game-sim: only one script may be given, not \"a.txt\" and \"b.txt\""},
      {{File("absent.txt")}, "",
       "game-sim: cannot read script " + File("absent.txt") + ": No such file or directory"},
      {{directory.string()}, "",
       "game-sim: cannot read script " + directory.string() + ": it is a directory"},
      {{"--trace", File("no/such/dir/t.txt")}, "",
       "game-sim: cannot write trace " + File("no/such/dir/t.txt") + ": No such file or directory"},
      {{}, "wait 1\njump\n", "game-sim: line 2: unknown command \"jump\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Outcome run = Run(c.arguments, c.script);
    EXPECT_EQ(2, run.status);
    EXPECT_EQ(c.message, run.err.substr(0, run.err.find('\n')));
    EXPECT_EQ("", run.out);
    // The messages are not cleared between cases: a game that had run would have left at least its
    // WM_QUIT there.
    EXPECT_TRUE(game.messages.empty()) << "the game never ran";
  }
}

// What each kind of command line answers, before any game runs or any
// file is written unless it is a good one: the exit code and the first
// line, and the usage after a line that says what is wrong.
TEST_F(GameSimTest, TheCommandLineIsAnsweredBeforeAnythingRuns) {
  const std::string usage = "usage: game-sim [OPTION]... [SCRIPT]";
  const std::string replay = File("replay.txt"), record = File("record.txt");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string firstLine;  // of the output, or of the errors when the status is 2
    bool runs;
  } cases[] = {
      {{"--help"}, 0, usage, false},
      {{"-h"}, 0, usage, false},
      {{"--record", record, "--help"}, 0, usage, false},
      {{"--version"}, 0, "game-sim " + std::string(SKYFALL_VERSION), false},
      {{"--hlep"}, 2, "game-sim: unknown option \"--hlep\"", false},
      {{"-x"}, 2, "game-sim: unknown option \"-x\"", false},
      {{"--record"}, 2, "game-sim: --record needs a file name", false},
      {{"--shot-every", "5"}, 2, "game-sim: --shot-every needs a folder after its milliseconds",
       false},
      {{"--shot-every", "5", "shots"}, 2, "game-sim: --shot-every needs --replay", false},
      {{"--replay", replay, "--record", record}, 2,
       "game-sim: --replay plays the recorded run as it was: it takes no script and no other "
       "option but --shot-every",
       false},
      {{"--no-display", "--step", "2", "-"}, 0, "frames 0, virtual ms 2, sounds 0", true},
      {{"--record", record}, 0, "frames 1, virtual ms 1, sounds 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    // A recording or messages left over from the case before would make this one seem to have run.
    std::filesystem::remove(record);
    game.messages.clear();
    Outcome run = Run(c.arguments, "wait 1\n");
    EXPECT_EQ(c.status, run.status);
    const std::string& said = c.status == 2 ? run.err : run.out;
    EXPECT_EQ(c.firstLine, said.substr(0, said.find('\n')));
    if (c.status == 2) {
      // Here said is run.err, so its first line break also marks where the usage starts.
      EXPECT_EQ(usage, run.err.substr(said.find('\n') + 1, usage.size()));
    }
    EXPECT_EQ(c.runs, !game.messages.empty()) << "the game ran";
    // A recording may exist only when --record comes first and the game ran: with --record and
    // --help together the first holds but the second does not, so no file may appear.
    EXPECT_EQ(c.runs && !c.arguments.empty() && c.arguments[0] == "--record",
              std::filesystem::exists(record));
  }
}

TEST_F(GameSimTest, ScriptFromAFile) {
  std::string script = File("script.txt");
  // The temporary stream closes at the end of this statement, so the text is written out before
  // Run opens the file.
  std::ofstream(script) << "# two taps\ntap 1 1\nwait 2\ntap 2 2\n";
  // Had standard input been read, this text would be refused as an unknown command and the status
  // would be 2.
  Outcome run = Run({script}, "ignored: standard input is not read\n");
  EXPECT_EQ(0, run.status);
  // The second tap and WM_QUIT share 2 ms: the script ends with its last command, and the quit
  // comes after it.
  EXPECT_EQ((std::vector<std::string>{"0 513", "0 514", "2 513", "2 514", "2 18"}),
            game.messages);
}
