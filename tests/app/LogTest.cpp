// The start-up log, "log.txt" in the working directory.
#include <climits>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "AppTestSupport.h"
#include "app/Log.h"
#include "platform/process.h"

namespace {

TEST_F(AppTest, LogWritesTextAndNumbersAsGiven) {
  ClaimLog();
  Log("a\n");
  LogNumber(INT32_MIN);
  Log(" ");
  LogNumber(0);
  Log("%d");  // text, not a format
  CloseLog();
  EXPECT_EQ(ReadLog(), "a\n-2147483648 0%d");
}

TEST_F(AppTest, FirstWriteReplacesTheLogAndWritesAfterCloseStartAfresh) {
  std::ofstream("log.txt") << "from an earlier run";
  ClaimLog();
  Log("old");
  CloseLog();
  EXPECT_EQ(ReadLog(), "old");
  ClaimLog();
  LogNumber(7);
  CloseLog();
  EXPECT_EQ(ReadLog(), "7");
}

// A process that runs the game again (a host that restarts it, the tests)
// holds no more files after each run than before it.
TEST_F(AppTest, CloseLogClosesTheFile) {
  auto open = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto before = open();
  ClaimLog();
  Log("Init");
  CloseLog();
  EXPECT_EQ(before, open());
}

// Nothing waits for CloseLog: a run that is killed keeps what it logged.
TEST_F(AppTest, EveryWriteIsInTheFileAtOnce) {
  ClaimLog();
  Log("Init");
  EXPECT_EQ(ReadLog(), "Init");
  LogNumber(-5);
  EXPECT_EQ(ReadLog(), "Init-5");
  CloseLog();
}

// What a copy logs before it knows it is the one that runs waits for the
// claim; a copy that is refused leaves the running copy's log as it was and
// says its own on stderr.
TEST_F(AppTest, TheLogIsTouchedOnlyOnceClaimed) {
  std::ofstream("log.txt") << "the running copy's";
  Log("Init");
  EXPECT_EQ(ReadLog(), "the running copy's");
  ClaimLog();
  EXPECT_EQ(ReadLog(), "Init");
  Log("!");
  CloseLog();
  EXPECT_EQ(ReadLog(), "Init!");

  std::ofstream("log.txt") << "the running copy's";
  testing::internal::CaptureStderr();
  Log("Init");
  Log("Init Failed");
  CloseLog();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            platform::process::Line("log.txt is the running copy's; this copy logged: InitInit Failed"));
  EXPECT_EQ(ReadLog(), "the running copy's");
}

TEST_F(AppTest, LogThatCannotOpenDropsTheTextAndTriesAgain) {
  std::filesystem::create_directory("log.txt");  // in the way of the file
  ClaimLog();
  testing::internal::CaptureStderr();
  Log("lost");
  LogNumber(1);
  testing::internal::GetCapturedStderr();
  std::filesystem::remove("log.txt");
  Log("kept");
  CloseLog();
  EXPECT_EQ(ReadLog(), "kept");
}

// However the log fails, whoever started the game hears it once, and the
// writes after it go on (and fail) quietly.
TEST_F(AppTest, ALogThatCannotBeWrittenIsSaidOnceOnStderr) {
  struct Case {
    const char* why;
    void (*prepare)();
    const char* reason;
    bool stopsTheSuperuser;
  } cases[] = {
      {"a folder", [] { std::filesystem::create_directory("log.txt"); }, "Is a directory", true},
      {"a full disk", [] { std::filesystem::create_symlink("/dev/full", "log.txt"); },
       "No space left on device", true},
      {"a folder nobody may write in", [] { chmod(".", 0555); }, "Permission denied", false},
  };
  const std::filesystem::path folder = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The superuser may write anywhere: a read-only folder stops only others.
    if (!c.stopsTheSuperuser && geteuid() == 0) continue;
    const std::filesystem::path own = folder / std::to_string(&c - cases);
    std::filesystem::create_directory(own);
    std::filesystem::current_path(own);
    c.prepare();
    testing::internal::CaptureStderr();
    ClaimLog();
    Log("Init");
    LogNumber(7);
    Log("Main loop stopped");
    CloseLog();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              platform::process::Line(std::string("cannot write log.txt: ") + c.reason));
    chmod(".", 0755);
    std::filesystem::current_path(folder);
  }
}

}  // namespace
