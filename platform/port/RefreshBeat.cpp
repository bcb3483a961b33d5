#include "RefreshBeat.h"

#include <cmath>

namespace platform::port {

namespace {

// Unknown rates (reported as 0) are taken for the common 60 Hz.
constexpr int kDefaultRefreshRate = 60;

}  // namespace

RefreshBeat::RefreshBeat(int refreshRate)
    : period(1000.0 / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate)) {}

// The last beat at or before now. The division alone can round a time that
// is exactly a beat's to the beat before, and Next would then answer now.
int64_t RefreshBeat::Beat(double now) const {
  auto beat = static_cast<int64_t>(std::floor(now / period));
  if (static_cast<double>(beat + 1) * period <= now) ++beat;
  if (static_cast<double>(beat) * period > now) --beat;
  return beat;
}

bool RefreshBeat::Passed(double now) {
  const int64_t beat = Beat(now);
  if (beat <= lastBeat) return false;
  lastBeat = beat;
  return true;
}

double RefreshBeat::Next(double now) const { return static_cast<double>(Beat(now) + 1) * period; }

}  // namespace platform::port
