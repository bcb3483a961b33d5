// The start-up log, "log.txt" in the working directory.
#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AppTestSupport.h"
#include "LogFailures.h"
#include "TestHost.h"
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
  std::vector<LogFailure> cases = {
      {"a folder", [] { std::filesystem::create_directory("log.txt"); },
       support::kFolderOpenedToWrite, nullptr},
  };
  for (const LogFailure& host : HostLogFailures()) cases.push_back(host);
  const std::filesystem::path folder = std::filesystem::current_path();
  for (const LogFailure& c : cases) {
    SCOPED_TRACE(c.why);
    const std::filesystem::path own = folder / std::to_string(&c - cases.data());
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
    if (c.undo) c.undo();
    std::filesystem::current_path(folder);
  }
}

}  // namespace
