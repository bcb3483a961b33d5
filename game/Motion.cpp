/*
 * Turns wrapping tick counts into signed times and places a mover on its straight path.
 */
#include "game/Motion.h"

#include <algorithm>
#include <limits>

int32_t TicksBetween(uint32_t since, uint32_t now) {
  return static_cast<int32_t>(now - since);
}

// From 10 to 0 in 20 ms, t = 5 gives 10 - 50 / 20 = 8.
int32_t PathPoint(int32_t start, int32_t target, int32_t t, int32_t duration) {
  if (duration <= 0) return target;
  // |target - start| < 2^32 and |t| <= 2^31: the product and the sum fit.
  const int64_t point = start + (static_cast<int64_t>(target) - start) * t / duration;
  const int64_t lowest = std::numeric_limits<int32_t>::min();
  const int64_t highest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(point, lowest, highest));
}
