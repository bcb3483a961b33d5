// game-sim on a full disk, shown by Linux's /dev/full: what cannot be
// written is said, and costs the run only what it must.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "../SimRun.h"

using namespace scenario;

namespace {

// A log that cannot be written costs the log, never the game.
TEST(EntryScenario, GamePlaysOnWhenItsLogCannotBeWritten) {
  Script script;
  script.End(2000);
  SimRun earlier = RunGameSim(script);
  std::remove((earlier.dir + "/log.txt").c_str());
  ASSERT_EQ(0, symlink("/dev/full", (earlier.dir + "/log.txt").c_str()));
  SimRun run = earlier;
  run.status = RunGameSimIn(run.dir, "script.txt", "out.txt", "err.txt", script.EndTime());
  run.out = run.File("out.txt");
  run.err = run.File("err.txt");
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(earlier.Frames(), run.Frames());
  EXPECT_EQ("game-sim: cannot write log.txt: No space left on device\n", run.err);
}

TEST(ReplayScenario, ARecordingOnAFullDiskFailsTheRun) {
  SimRun run = RunGameSim(Script().End(3000), {"--record /dev/full"});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("game-sim: cannot write replay /dev/full: No space left on device\n", run.err);
  EXPECT_EQ("frames 3001, virtual ms 3000, sounds 0\n", run.out);
}

}  // namespace
