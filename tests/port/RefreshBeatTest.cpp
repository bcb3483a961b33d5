// The steady beat a window's refreshes are counted on.
#include <gtest/gtest.h>

#include "port/RefreshBeat.h"

namespace platform::port {
namespace {

// A host that sleeps to each next beat in turn, for a long while, at the
// common rates: every beat is strictly later than the last and passes once,
// also where a time that is exactly a beat's divides to just below it.
TEST(RefreshBeat, EachNextBeatIsLaterAndPassesOnce) {
  for (int rate : {0, 30, 59, 60, 75, 120, 144, 165, 240}) {
    SCOPED_TRACE(rate);
    RefreshBeat beat(rate);
    double now = 100000;
    EXPECT_TRUE(beat.Passed(now));
    EXPECT_FALSE(beat.Passed(now));
    for (int i = 0; i < 20000; ++i) {
      const double next = beat.Next(now);
      ASSERT_GT(next, now) << "after " << i << " beats";
      EXPECT_FALSE(beat.Passed(next - 0.001));
      now = next;
      ASSERT_TRUE(beat.Passed(now)) << "after " << i << " beats";
      ASSERT_FALSE(beat.Passed(now));
    }
  }
}

}  // namespace
}  // namespace platform::port
