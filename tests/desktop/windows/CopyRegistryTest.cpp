// One copy per user on Windows: the named mutex that the first copy holds,
// and the event a second copy sets to bring it forward.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../CopyRegistryTest.h"
#include "CopyRegistry.h"

namespace platform::desktop {
namespace {

// A name of the game's shape that no other test, or game, holds.
std::string FreshName() {
  return PrivateFolder() + "-test-" + std::to_string(std::random_device()());
}

TEST(CopyRegistry, ASecondCopyFindsTheFirstAndAsksItToComeForward) {
  const std::string name = FreshName();
  CopyRegistry first(name);
  Start(first);
  EXPECT_FALSE(first.RaiseRequested());
  {
    RunningCopy running(first);
    EXPECT_EQ(AskToRaise(name), kRaised);
    EXPECT_EQ(running.Stop(), 1);
  }
  EXPECT_FALSE(first.RaiseRequested());
}

// Before its window is open the running copy has no event to set: the
// second copy is refused all the same, and not told it raised anything.
TEST(CopyRegistry, ACopyWithoutItsWindowIsNotSaidToBeRaised) {
  const std::string name = FreshName();
  CopyRegistry first(name);
  ASSERT_TRUE(Runs(first));
  EXPECT_EQ(AskToRaise(name), kUnreached);
}

// The system drops the mutex with its last handle, as when a copy is
// killed: nothing is left to refuse the next copy.
TEST(CopyRegistry, TheEndOfACopyFreesTheName) {
  const std::string name = FreshName();
  {
    CopyRegistry first(name);
    Start(first);
    CopyRegistry second(name);
    EXPECT_FALSE(Runs(second));
  }
  CopyRegistry fresh(name);
  EXPECT_TRUE(Runs(fresh));
  CopyRegistry later(name);
  EXPECT_FALSE(Runs(later));
}

}  // namespace
}  // namespace platform::desktop
