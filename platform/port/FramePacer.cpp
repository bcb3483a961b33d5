#include "FramePacer.h"

namespace platform::port {

namespace {

// Unknown rates (reported as 0) are taken for the common 60 Hz.
constexpr int kDefaultRefreshRate = 60;
// Due a little early: with vsync the present itself waits for the vertical
// blank, and a frame drawn a millisecond late would miss it.
constexpr auto kSlack = std::chrono::milliseconds(1);

}  // namespace

FramePacer::FramePacer(int refreshRate)
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                 (refreshRate > 0 ? refreshRate : kDefaultRefreshRate) -
             kSlack),
      lastFrame(Clock::now() - period) {}

bool FramePacer::Due() const { return Clock::now() - lastFrame >= period; }

// From now, not from when it was due: a late frame does not make the next
// ones hurry to catch up.
void FramePacer::Shown() { lastFrame = Clock::now(); }

}  // namespace platform::port
