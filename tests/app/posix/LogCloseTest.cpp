// The log's file closed, counted in the process's open files as Linux lists
// them.
#include <filesystem>

#include "../AppTestSupport.h"
#include "app/Log.h"

namespace {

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

}  // namespace
