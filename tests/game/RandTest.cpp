// rand() and srand(), as the game and these tests call them, draw glibc's
// numbers on every host (the core supplies them), so that a run repeats
// across Linux, the page and Windows.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Rand, StartsEachSeedWithGlibcsFirstNumbers) {
  // glibc's own first draws; another C library's rand (Windows' gives 41
  // after srand(1)) fails here on its host.
  const struct {
    unsigned seed;
    int first, second, third;
  } cases[] = {
      {1, 1804289383, 846930886, 1681692777},
      {0, 1804289383, 846930886, 1681692777},  // 0 is taken as 1
      {42, 71876166, 708592740, 1483128881},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    srand(c.seed);
    EXPECT_EQ(rand(), c.first);
    EXPECT_EQ(rand(), c.second);
    EXPECT_EQ(rand(), c.third);
  }
}

#ifdef __GLIBC__
// Where the C library is glibc, its random() is the generator ours copies.
TEST(Rand, DrawsGlibcsNumbersForEverySeed) {
  // From 2^31 on the seed is a negative word.
  for (unsigned seed : {0u, 1u, 2u, 42u, 127773u, 2147483646u, 2147483647u, 2147483648u,
                        3000000000u, 4294967295u}) {
    SCOPED_TRACE(seed);
    srand(seed);
    srandom(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(rand(), static_cast<int>(random())) << "draw " << i;
  }
}
#endif

}  // namespace
