/*
 * Spaces out the frames of a still screen: Wake restarts the still second, and Take and Until both
 * move the next beat on through Skip.
 */
#include "IdleBeat.h"

#include <algorithm>
#include <limits>

namespace platform::port {

namespace {

constexpr double kStillMs = 1000;
// The first slow step: every other refresh of a common display.
constexpr double kFirstGapMs = 1000.0 / 30;

}  // namespace

IdleBeat::IdleBeat(double now, bool slows) : slows(slows) { Wake(now); }

void IdleBeat::Wake(double now) {
  stillFrom = slows ? now + kStillMs : std::numeric_limits<double>::infinity();
  next = stillFrom;
  gap = kFirstGapMs;
}

// After a Wake at 0 the beats fall at about 1000, 1033, 1100, 1233 and 1473 ms, the gap by then
// capped at 240.
void IdleBeat::Skip(double now) {
  while (next <= now) {
    next += gap;
    gap = std::min(2 * gap, kSlowestGapMs);
  }
}

bool IdleBeat::Take(double now) {
  if (now < stillFrom) return true;
  if (now < next) return false;
  Skip(now);
  return true;
}

double IdleBeat::Until(double now) {
  if (now < stillFrom) return now;
  Skip(now);
  return next;
}

}  // namespace platform::port
