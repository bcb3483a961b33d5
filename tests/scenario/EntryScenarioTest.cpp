// Start-up and shut-down of the whole program.
#include <gtest/gtest.h>

#include "SimRun.h"

using namespace scenario;

namespace {

TEST(EntryScenario, SecondCopyRaisesTheFirstAndEndsWithoutShowingAnything) {
  Script script;
  script.End(1000);
  SimRun run = RunGameSim(script, {"--other-copy"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(0, run.Frames());
  // The log in this folder is the running copy's: this copy's goes to stderr.
  EXPECT_EQ("", run.File("log.txt"));
  EXPECT_NE(std::string::npos,
            run.err.find("game-sim: log.txt is the running copy's; this copy logged: InitInit Failed\n"))
      << run.err;
}

TEST(EntryScenario, GameRunsOnWithoutADisplay) {
  Script script;
  script.End(3000);
  SimRun run = RunGameSim(script, {"--no-display"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(0, run.Frames());
  // Input and updates go on: the script runs to its end.
  EXPECT_GE(run.VirtualMs(), 3000u);
  EXPECT_LE(run.VirtualMs(), 3005u);
  std::string log = run.File("log.txt");
  EXPECT_NE(std::string::npos, log.find("Error")) << log;
  EXPECT_NE(std::string::npos, log.find("Main loop stopped")) << log;
}

}  // namespace
