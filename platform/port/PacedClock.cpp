#include "PacedClock.h"

#include <cmath>

#include "device.h"

namespace platform::port {

PacedClock::PacedClock(RealTimeHost& host, bool slows)
    : host(host),
      idle(host.Now(), slows),
      start(host.Now()),
      ticks(static_cast<uint32_t>(static_cast<int64_t>(start))) {}

double PacedClock::Behind() const { return host.Now() - start - static_cast<double>(played); }

void PacedClock::Move(uint64_t milliseconds) {
  played += milliseconds;
  ticks += static_cast<uint32_t>(milliseconds);
}

void PacedClock::Sleep(uint32_t milliseconds) {
  Move(milliseconds);
  const double behind = Behind();
  // Stalled: the game sees the whole gap at once, and pauses.
  if (behind > kStalledMs) return Move(static_cast<uint64_t>(std::floor(behind)));
  // Ahead: the host sleeps, to a refresh (or the idle beat) or an input. A
  // wake-up that is neither (a timer a little early) sleeps again.
  while (Behind() < 0) {
    if (host.Wait(idle.Until(host.Now()))) return;
  }
}

// Caught up: the next millisecond is not due yet.
bool PacedClock::BeginFrame() { return Behind() < 1 && idle.Take(host.Now()) && host.Passed(); }

}  // namespace platform::port
