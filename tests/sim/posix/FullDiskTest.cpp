// game-sim in-process on a full disk, shown by Linux's /dev/full and by a
// limit on the size of the files this process writes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../GameSimTest.h"
#include "platform/sim/GameSim.h"
#include "platform/sim/Screenshot.h"

namespace {

// A full disk, shown by /dev/full: whatever does not reach its file is
// said with the file's name and why, and the run fails.
TEST_F(GameSimTest, OutputThatDoesNotReachItsFileFailsTheRun) {
  const std::string full = "/dev/full";
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string script;
    bool summaryLost;
    std::string said;
  } cases[] = {
      {"screenshot", {}, "wait 1\nshot " + full + "\n", false,
       "game-sim: line 2: cannot write /dev/full: No space left on device\n"},
      {"trace", {"--trace", full}, "wait 1\n", false,
       "game-sim: cannot write /dev/full: No space left on device\n"},
      {"summary", {}, "wait 1\n", true,
       "game-sim: cannot write standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.script);
    std::ostringstream kept, err;
    std::ofstream lost(full);
    std::ostream& out = c.summaryLost ? static_cast<std::ostream&>(lost) : kept;
    EXPECT_EQ(1, platform::sim::GameSimMain(c.arguments, in, out, err, std::ref(game)));
    EXPECT_EQ(c.said, err.str());
    platform::InstallBackend(nullptr);
  }
}

// A disk that fills part way through a screenshot (shown by a limit on the
// size of the files this process writes): nothing of it is left behind,
// neither a cut PNG nor an empty one, and /dev/full itself stays.
TEST_F(GameSimTest, AScreenshotCutShortByAFullDiskIsRemoved) {
  std::vector<uint16_t> noise(240 * 320);
  uint32_t seed = 1;
  for (uint16_t& pixel : noise) {
    seed = seed * 1103515245 + 12345;
    pixel = static_cast<uint16_t>(seed >> 16);
  }
  const std::string shot = File("cut.png");
  platform::Result first = platform::sim::WriteScreenshot(shot, noise.data(), 240, 320);
  ASSERT_TRUE(first.ok) << first.reason;
  ASSERT_GT(std::filesystem::file_size(shot), 65536u) << "no picture to cut at 32 KB";

  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &unlimited));
  for (rlim_t room : {rlim_t{32768}, rlim_t{0}}) {
    SCOPED_TRACE(room);
    rlimit full = unlimited;
    full.rlim_cur = room;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &full));
    const platform::Result written = platform::sim::WriteScreenshot(shot, noise.data(), 240, 320);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ("File too large", written.reason);
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(platform::sim::WriteScreenshot("/dev/full", noise.data(), 240, 320).ok);
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
