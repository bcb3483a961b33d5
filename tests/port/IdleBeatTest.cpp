// The idle beat on its own: past the still second a frame comes on each
// beat, never before it.
#include <gtest/gtest.h>

#include "port/IdleBeat.h"

namespace platform::port {
namespace {

TEST(IdleBeat, AStillScreenDrawsOnEachBeatAndNotBefore) {
  IdleBeat beat(0, true);
  EXPECT_TRUE(beat.Take(999.9)) << "every refresh in the still second";
  EXPECT_TRUE(beat.Take(1000)) << "the first beat, as the second ends";
  const double next = beat.Until(1000.1);
  EXPECT_GT(next, 1001);
  EXPECT_FALSE(beat.Take(next - 0.1));
  EXPECT_TRUE(beat.Take(next));
  EXPECT_FALSE(beat.Take(next + 0.1)) << "one frame a beat";
}

}  // namespace
}  // namespace platform::port
