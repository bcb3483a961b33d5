// What the copy registry's tests share on every host: a running copy that
// answers as the game's window pump does, and a second copy that asks it to
// come forward.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "CopyRegistry.h"
#include "platform/process.h"

namespace platform::desktop {

// The running copy's loop: it looks for callers every few milliseconds, as
// the window's input pump does, and counts the requests to come forward.
class RunningCopy {
 public:
  explicit RunningCopy(CopyRegistry& registry)
      : loop([this, &registry] {
          while (!stop) {
            if (registry.RaiseRequested()) ++raises;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
          }
        }) {}
  ~RunningCopy() { Stop(); }
  // Ends the loop; how often it was asked to come forward.
  int Stop() {
    stop = true;
    if (loop.joinable()) loop.join();
    return raises;
  }

 private:
  std::atomic<bool> stop{false};
  std::atomic<int> raises{0};
  std::thread loop;
};

// Whether the copy may run: it holds the claim now.
inline bool Runs(CopyRegistry& registry) {
  return registry.Claim().outcome == CopyClaim::kClaimed;
}

// A copy that runs and can be found, as the game's is once its window is open.
inline void Start(CopyRegistry& registry) {
  ASSERT_TRUE(Runs(registry));
  registry.Publish();
}

// What a second copy says when it asks the copy of that name (on Linux, its
// folder) to come forward.
inline std::string AskToRaise(const std::string& name) {
  process::SetProgramName("skyfall");  // as the desktop game names itself
  CopyRegistry second(name);
  if (Runs(second)) return "ran itself";
  testing::internal::CaptureStderr();
  second.RaiseOtherCopy();
  return testing::internal::GetCapturedStderr();
}

inline const char kRaised[] = "skyfall: already running; raised the other window\n";
inline const char kUnreached[] = "skyfall: already running; could not reach it\n";

}  // namespace platform::desktop
