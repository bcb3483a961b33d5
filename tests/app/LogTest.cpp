// The start-up log, "log.txt" in the working directory.
#include <climits>
#include <filesystem>
#include <fstream>

#include "AppTestSupport.h"
#include "app/Log.h"

namespace {

TEST_F(AppTest, LogWritesTextAndNumbersAsGiven) {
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
  Log("old");
  CloseLog();
  EXPECT_EQ(ReadLog(), "old");
  LogNumber(7);
  CloseLog();
  EXPECT_EQ(ReadLog(), "7");
}

// Nothing waits for CloseLog: a run that is killed keeps what it logged.
TEST_F(AppTest, EveryWriteIsInTheFileAtOnce) {
  Log("Init");
  EXPECT_EQ(ReadLog(), "Init");
  LogNumber(-5);
  EXPECT_EQ(ReadLog(), "Init-5");
  CloseLog();
}

TEST_F(AppTest, LogThatCannotOpenDropsTheTextAndTriesAgain) {
  std::filesystem::create_directory("log.txt");  // in the way of the file
  Log("lost");
  LogNumber(1);
  std::filesystem::remove("log.txt");
  Log("kept");
  CloseLog();
  EXPECT_EQ(ReadLog(), "kept");
}

}  // namespace
