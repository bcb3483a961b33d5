// One copy per user on Windows, between processes: of copies started
// together exactly one runs, and a copy that was killed leaves nothing that
// keeps the next out. The copies are this program started again.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CopyRegistry.h"

namespace platform::desktop {
namespace {

constexpr char kRole[] = "SKYFALL_TEST_COPY_ROLE";
constexpr char kName[] = "SKYFALL_TEST_COPY_NAME";
// A copy holds the claim this long before it ends, as a game would run on.
constexpr DWORD kHoldMs = 100;
// What the copies are given to wait on, far past their normal run.
constexpr DWORD kCopyWaitMs = 5000;

enum CopyExit : DWORD { kRan = 0, kRefused = 1, kCouldNotTell = 2 };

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

// A name under the user's own, apart from a game that runs meanwhile.
std::string TestName(const char* what) {
  return PrivateFolder() + "-test-" + what + "-" + std::to_string(GetCurrentProcessId());
}

HANDLE StartCopy(const char* role, const std::string& name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  SetEnvironmentVariableA(kRole, role);
  SetEnvironmentVariableA(kName, name.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  const bool ok = CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &started);
  SetEnvironmentVariableA(kRole, nullptr);
  SetEnvironmentVariableA(kName, nullptr);
  if (!ok) return nullptr;
  CloseHandle(started.hThread);
  return started.hProcess;
}

DWORD ExitOf(HANDLE copy) {
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(copy, kCopyWaitMs) == WAIT_OBJECT_0) GetExitCodeProcess(copy, &code);
  CloseHandle(copy);
  return code;
}

TEST(CopyRegistry, OfCopiesStartedTogetherExactlyOneRuns) {
  constexpr int kRounds = 3;
  constexpr int kCopies = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string name = TestName("together") + "-" + std::to_string(round);
    HANDLE go = Event(name + "-go");
    std::vector<HANDLE> copies;
    for (int copy = 0; copy < kCopies; ++copy) copies.push_back(StartCopy("race", name));
    SetEvent(go);
    std::vector<DWORD> exits;
    for (HANDLE copy : copies) exits.push_back(copy ? ExitOf(copy) : STILL_ACTIVE);
    CloseHandle(go);
    EXPECT_EQ(1, std::count(exits.begin(), exits.end(), kRan));
    EXPECT_EQ(kCopies - 1, std::count(exits.begin(), exits.end(), kRefused));
  }
}

TEST(CopyRegistry, ACopyThatWasKilledLeavesNothingThatKeepsTheNextOut) {
  const std::string name = TestName("killed");
  HANDLE runs = Event(name + "-runs");
  HANDLE copy = StartCopy("hold", name);
  ASSERT_NE(nullptr, copy);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(runs, kCopyWaitMs));
  EXPECT_EQ(CopyClaim::kHeldByOther, CopyRegistry(name).Claim().outcome);
  TerminateProcess(copy, 9);
  EXPECT_EQ(9u, ExitOf(copy));
  CloseHandle(runs);
  CopyRegistry next(name);
  EXPECT_EQ(CopyClaim::kClaimed, next.Claim().outcome);
}

}  // namespace
}  // namespace platform::desktop
