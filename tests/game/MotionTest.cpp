#include "game/Motion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Motion, TicksBetweenIsTakenModulo2To32) {
  EXPECT_EQ(TicksBetween(100, 350), 250);
  EXPECT_EQ(TicksBetween(0xFFFFFF00u, 0x10u), 0x110);
  EXPECT_EQ(TicksBetween(350, 100), -250);
}

TEST(Motion, PathPointTruncatesAndNeverOverflows) {
  const struct {
    int32_t start, target, t, duration, expected;
  } cases[] = {
      {10, 300, 1000, 4000, 82},          // 72.5 truncated
      {0, -7, 1, 2, -3},                  // towards zero, not down
      {-10, 300, 5000, 4000, 377},        // beyond the target, along the line
      {5, 300, -400, 4000, -24},          // before the start
      {-10, 300, -2000000000, 2320, -267241389},  // a 32-bit product would overflow
      {0, 310, kMax, 1, kMax},            // beyond 32 bits: held at the limit
      {0, 310, kMin, 1, kMin},
      {7, 250, 123, 0, 250},              // no time to travel: at the target
      {7, 250, 123, -240, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.target << " " << c.t);
    EXPECT_EQ(PathPoint(c.start, c.target, c.t, c.duration), c.expected);
  }
}

}  // namespace
