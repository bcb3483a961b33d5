// One copy per user on Windows: the named mutex that the first copy holds,
// and the event a second copy sets to bring it forward; between processes,
// of copies started together exactly one runs, and a copy that was killed
// leaves nothing that keeps the next out. Those copies are this program
// started again.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../CopyRegistryTest.h"
#include "CopyRegistry.h"
#include "platform/process.h"

namespace platform::desktop {
namespace {

// A name of the game's shape that no other test, or game, holds.
std::string FreshName() {
  return PrivateFolder() + "-test-" + std::to_string(std::random_device()());
}

constexpr char kRole[] = "SKYFALL_TEST_COPY_ROLE";
constexpr char kName[] = "SKYFALL_TEST_COPY_NAME";
// A copy holds the claim this long before it ends, as a game would run on.
constexpr DWORD kHoldMs = 100;
// What the copies are given to wait on, far past their normal run.
constexpr DWORD kCopyWaitMs = 5000;

enum CopyExit : int { kRan = 0, kRefused = 1, kCouldNotTell = 2 };

std::string Environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

HANDLE Event(const std::string& name) {
  return CreateEventA(nullptr, TRUE, FALSE, name.c_str());
}

// A copy: claims, and when it runs makes itself findable and says so.
// "race" waits for the start shared by all, runs a while and ends; "hold"
// runs until it is killed.
[[noreturn]] void BeACopy(const std::string& role, const std::string& name) {
  if (role == "race") WaitForSingleObject(Event(name + "-go"), kCopyWaitMs);
  CopyRegistry registry(name);
  const CopyClaim claim = registry.Claim();
  if (claim.outcome != CopyClaim::kClaimed)
    ExitProcess(claim.outcome == CopyClaim::kHeldByOther ? kRefused : kCouldNotTell);
  registry.Publish();
  SetEvent(Event(name + "-runs"));
  Sleep(role == "hold" ? INFINITE : kHoldMs);
  ExitProcess(kRan);
}

// This program started with a role in its environment is a copy for the
// tests below, not a test run.
[[maybe_unused]] const bool kIsACopy = [] {
  const std::string role = Environment(kRole);
  if (!role.empty()) BeACopy(role, Environment(kName));
  return false;
}();

// This program again, as a copy of that role for the registry of that name.
std::unique_ptr<process::Child> StartCopy(const char* role, const std::string& name) {
  const std::string self = process::ExecutablePath();
  SetEnvironmentVariableA(kRole, role);
  SetEnvironmentVariableA(kName, name.c_str());
  auto copy = std::make_unique<process::Child>(self, std::vector<std::string>{},
                                               process::FolderOf(self), "", "");
  SetEnvironmentVariableA(kRole, nullptr);
  SetEnvironmentVariableA(kName, nullptr);
  return copy;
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

TEST(CopyRegistry, OfCopiesStartedTogetherExactlyOneRuns) {
  constexpr int kRounds = 3;
  constexpr int kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string name = FreshName();
    HANDLE go = Event(name + "-go");
    std::vector<std::unique_ptr<process::Child>> copies;
    for (int copy = 0; copy < kCopies; ++copy) copies.push_back(StartCopy("race", name));
    SetEvent(go);
    std::vector<std::optional<int>> exits;
    for (auto& copy : copies) exits.push_back(copy->Wait(kCopyWaitMs));
    CloseHandle(go);
    EXPECT_EQ(1, std::count(exits.begin(), exits.end(), std::optional<int>(kRan)));
    EXPECT_EQ(kCopies - 1, std::count(exits.begin(), exits.end(), std::optional<int>(kRefused)));
  }
}

TEST(CopyRegistry, ACopyThatWasKilledLeavesNothingThatKeepsTheNextOut) {
  const std::string name = FreshName();
  HANDLE runs = Event(name + "-runs");
  std::unique_ptr<process::Child> copy = StartCopy("hold", name);
  ASSERT_TRUE(copy->Started());
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(runs, kCopyWaitMs));
  EXPECT_EQ(CopyClaim::kHeldByOther, CopyRegistry(name).Claim().outcome);
  copy->Kill();
  EXPECT_EQ(std::optional<int>(process::Child::kKilled), copy->Wait(0));
  CloseHandle(runs);
  CopyRegistry next(name);
  EXPECT_EQ(CopyClaim::kClaimed, next.Claim().outcome);
}

}  // namespace
}  // namespace platform::desktop
