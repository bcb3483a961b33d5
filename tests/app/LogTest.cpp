// The start-up log, "log.txt" in the working directory.
#include <climits>
#include <filesystem>
#include <fstream>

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

}  // namespace
