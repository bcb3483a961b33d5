// The process as the host backends see it, on every host: the one way a
// line reaches stderr, and another program started, waited for and killed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/process.h"
#include "platform/sim.h"

namespace platform::process {
namespace {

// What the program says on stderr, captured.
template <typename Say>
std::string Said(Say say) {
  testing::internal::CaptureStderr();
  say();
  return testing::internal::GetCapturedStderr();
}

TEST(Warn, EveryLineStartsWithTheProgramsName) {
  // Until the program names itself, it goes by its executable's file name.
  const std::string path = ExecutablePath();
  EXPECT_EQ(path.substr(path.rfind('/') + 1) + ": hello\n", Line("hello"));
  SetProgramName("game-sim");
  EXPECT_EQ("game-sim: cannot load bg.jpg: missing\n", Line("cannot load bg.jpg: missing"));
  EXPECT_EQ("game-sim: already running\n", Said([] { Warn("already running"); }));
  // A backend on this host reports the device's failures the same way.
  sim::Simulator device;
  EXPECT_EQ("game-sim: cannot load bg.jpg: truncated\n",
            Said([&] { device.Report("cannot load bg.jpg: truncated"); }));
}

// game-sim stands for any program: its answers and its run are known.
TEST(Child, ItsStreamsGoToItsFilesAndItsStatusComesBack) {
  support::TempFolder folder("process-child");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* errStart;
  } cases[] = {
      {{"--version"}, 0, "game-sim " SKYFALL_VERSION "\n", ""},
      {{"--nonsense"}, 2, "", "game-sim: unknown option \"--nonsense\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments[0]);
    Child child(SKYFALL_GAME_SIM, test.arguments, folder.Path(), "out.txt", "err.txt");
    ASSERT_TRUE(child.Started()) << LastFailure();
    EXPECT_EQ(std::optional<int>(test.status), child.Wait(10000));
    EXPECT_EQ(test.out, support::ReadFile(folder.Host("out.txt")));
    EXPECT_EQ(0u, support::ReadFile(folder.Host("err.txt")).find(test.errStart));
  }
}

TEST(Child, OneKilledEndsAtOnceAndOneMissingNeverStarts) {
  support::TempFolder folder("process-kill");
  std::ofstream(folder.Host("hour.txt")) << "wait 3600000\n";
  Child running(SKYFALL_GAME_SIM, {"hour.txt"}, folder.Path(), "", "");
  ASSERT_TRUE(running.Started()) << LastFailure();
  EXPECT_EQ(std::nullopt, running.Wait(50)) << "an hour of game time went by at once";
  running.Kill();
  EXPECT_EQ(std::optional<int>(Child::kKilled), running.Wait(0));

  Child missing(folder.Host("no-such-program"), {}, folder.Path(), "", "");
  EXPECT_FALSE(missing.Started());
  EXPECT_EQ(std::nullopt, missing.Wait(0));
}

// Files named on the game's command line are taken from the folder it was
// started in, before it enters its own.
TEST(WholePath, TakesARelativePathFromTheCurrentFolder) {
  const std::string here = std::filesystem::current_path().generic_u8string();
  EXPECT_EQ("", WholePath(""));
  EXPECT_EQ(here + "/run.txt", WholePath("run.txt"));
  EXPECT_EQ(here + "/replays/run.txt", WholePath("replays/run.txt"));
  EXPECT_EQ(here + "/run.txt", WholePath(here + "/run.txt"));
}

}  // namespace
}  // namespace platform::process
