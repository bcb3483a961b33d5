#include "FramePacer.h"

#include <thread>

namespace platform::desktop {

namespace {

// Unknown rates (reported as 0) are taken for the common 60 Hz.
constexpr int kDefaultRefreshRate = 60;
// Waking a little early leaves vsync, when there is some, to do the exact
// timing instead of making us miss a vertical blank.
constexpr auto kSlack = std::chrono::milliseconds(1);

}  // namespace

FramePacer::FramePacer(int refreshRate)
    : period(std::chrono::duration_cast<Clock::duration>(
                 std::chrono::seconds(1)) /
                 (refreshRate > 0 ? refreshRate : kDefaultRefreshRate) -
             kSlack),
      lastFrame(Clock::now()) {}

void FramePacer::Wait() {
  Clock::time_point due = lastFrame + period;
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  // From now, not from when it was due: a late frame does not make the next
  // ones hurry to catch up.
  lastFrame = Clock::now();
}

}  // namespace platform::desktop
