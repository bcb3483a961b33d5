// The page's generator draws glibc's numbers: the ones game-sim and the
// desktop draw, so that a replay matches across them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LibcRandom.h"

namespace platform::web {
namespace {

TEST(LibcRandom, DrawsTheNativeRandsNumbersForEverySeed) {
  // 0 is taken as 1; from 2^31 on the seed is a negative word.
  for (uint32_t seed : {0u, 1u, 2u, 42u, 127773u, 2147483646u, 2147483647u, 2147483648u,
                        3000000000u, 4294967295u}) {
    SCOPED_TRACE(seed);
    srand(seed);
    LibcRandom ours(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), rand()) << "draw " << i;
  }
}

}  // namespace
}  // namespace platform::web
