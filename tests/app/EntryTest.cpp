// The entry function as a whole: the game run from start to end on the
// simulator, twice in one process, as a test, a fuzzer or a "play again"
// that does not start the program anew would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "TestFiles.h"
#include "events/EventManager.h"
#include "platform/core.h"
#include "platform/sim/GameSim.h"

namespace {

// Into a Survival game, two shots fired and their explosions under way.
const char kScript[] =
    "wait 400\n"
    "tap 120 130\n"
    "wait 700\n"
    "tap 120 160\n"
    "wait 700\n"
    "tap 120 160\n"
    "wait 402\n"
    "tap 48 108\n"
    "wait 100\n"
    "tap 178 112\n"
    "wait 1500\n";

struct Played {
  int status;
  std::string summary;
  std::string trace;
};

Played PlayGame(const std::string& trace) {
  std::istringstream in(kScript);
  std::ostringstream out, err;
  Played run;
  run.status = platform::sim::GameSimMain({"--trace", trace}, in, out, err, platform::RunGame);
  run.summary = out.str();
  run.trace = support::ReadFile(trace);
  platform::InstallBackend(nullptr);
  EXPECT_EQ(err.str(), "");
  return run;
}

// Nothing of one run reaches the next: the event manager is empty when the
// game returns, and the second run makes the same calls as the first.
TEST(Entry, TheGameRunTwiceInOneProcessRunsAlikeAndLeavesNothingBehind) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(support::TestDirectory("app"));
  const Played first = PlayGame("first.txt");
  const EventManager& events = *EventManager::Instance();
  EXPECT_TRUE(events.queue.empty());
  EXPECT_TRUE(events.subscriptions.empty());
  const Played second = PlayGame("second.txt");
  EXPECT_TRUE(events.queue.empty());
  EXPECT_TRUE(events.subscriptions.empty());
  std::filesystem::current_path(before);

  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(first.summary.find("frames "), std::string::npos) << first.summary;
  EXPECT_EQ(second.summary, first.summary);
  EXPECT_FALSE(first.trace.empty());
  EXPECT_TRUE(second.trace == first.trace) << "the second run's calls differ from the first's";
}

}  // namespace
