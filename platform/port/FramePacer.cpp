#include "FramePacer.h"

#include <cmath>

namespace platform::port {

namespace {

// Unknown rates (reported as 0) are taken for the common 60 Hz.
constexpr int kDefaultRefreshRate = 60;

}  // namespace

FramePacer::FramePacer(int refreshRate)
    : period(1000.0 / (refreshRate > 0 ? refreshRate : kDefaultRefreshRate)) {}

int64_t FramePacer::Beat(double now) const { return static_cast<int64_t>(std::floor(now / period)); }

bool FramePacer::Passed(double now) {
  const int64_t beat = Beat(now);
  if (beat <= lastBeat) return false;
  lastBeat = beat;
  return true;
}

double FramePacer::Next(double now) const { return static_cast<double>(Beat(now) + 1) * period; }

}  // namespace platform::port
