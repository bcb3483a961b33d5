// Every row copier, forced in turn, against the plain rule it replaces: a
// keyed pixel is left out only when it equals the key on all 16 bits, and
// nothing outside the block is read or written.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gfx/RowCopy.h"
#include "gfx/Surface.h"

namespace {

constexpr uint16_t kBackground = 0x5A5A;
constexpr int kGuard = 40;  // untouchable pixels on each side of a row

class RowCopyTest : public testing::TestWithParam<RowIsa> {
 protected:
  void SetUp() override {
    if (!UseRowIsa(GetParam())) GTEST_SKIP() << RowIsaName(GetParam()) << " not available here";
  }
  void TearDown() override { UseRowIsa(BestRowIsa()); }

  int Below(int limit) { return static_cast<int>(rng() % static_cast<unsigned>(limit)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }

  // Mostly the key and its near misses (one bit off at either end), so
  // that runs of keyed and unkeyed pixels of every length turn up.
  uint16_t Pixel(uint16_t key) {
    switch (Below(5)) {
      case 0:
      case 1:
        return key;
      case 2:
        return static_cast<uint16_t>(key ^ 0x0001);
      case 3:
        return static_cast<uint16_t>(key ^ 0x8000);
      default:
        return static_cast<uint16_t>(rng());
    }
  }

  std::mt19937 rng{20240611};
};

TEST_P(RowCopyTest, KeyedRowsMatchThePlainRuleAndStayInside) {
  const RowCopier& rows = ActiveRowCopier();
  for (int trial = 0; trial < 3000; ++trial) {
    const int count = trial < 600 ? 1 + trial % 70 : Between(1, 300);
    const int offset = Below(32);  // every alignment of both rows
    const int sourceOffset = Below(32);
    const uint16_t key = static_cast<uint16_t>(rng());
    // The source row ends its buffer, so a read past its end is out of bounds.
    std::vector<uint16_t> source(sourceOffset + count);
    for (uint16_t& pixel : source) pixel = Pixel(key);
    const uint16_t* from = source.data() + sourceOffset;
    std::vector<uint16_t> to(kGuard + offset + count + kGuard);
    for (uint16_t& pixel : to) pixel = static_cast<uint16_t>(rng());
    std::vector<uint16_t> expected = to;
    for (int i = 0; i < count; ++i) {
      if (from[i] != key) expected[kGuard + offset + i] = from[i];
    }
    rows.keyed(to.data() + kGuard + offset, 0, from, 0, count, 1, key);
    ASSERT_EQ(to, expected) << "count " << count << ", offsets " << offset << " and "
                            << sourceOffset << ", key " << key;
  }
}

// Sprites carry whole rows of key above and below their shape, and the
// copiers step over those; a row that is the key but for one pixel, one bit
// off, anywhere in it, must still be drawn, at the top, the bottom or between.
TEST_P(RowCopyTest, KeyOnlyRowsLeaveTheTargetAndNearMissesDoNot) {
  const RowCopier& rows = ActiveRowCopier();
  for (int trial = 0; trial < 2000; ++trial) {
    const int w = Between(1, 70);
    const int h = Between(1, 12);
    const uint16_t key = static_cast<uint16_t>(rng());
    std::vector<uint16_t> source(static_cast<size_t>(w) * h, key);
    for (int row = 0; row < h; ++row) {
      uint16_t* pixels = source.data() + row * w;
      switch (Below(4)) {
        case 0:  // nothing but key
          break;
        case 1:  // one near miss
          pixels[Below(w)] = static_cast<uint16_t>(key ^ (Below(2) ? 0x0001 : 0x8000));
          break;
        default:
          for (int i = 0; i < w; ++i) pixels[i] = Pixel(key);
      }
    }
    const int stride = w + kGuard;
    std::vector<uint16_t> to(static_cast<size_t>(stride) * h + kGuard);
    for (uint16_t& pixel : to) pixel = static_cast<uint16_t>(rng());
    std::vector<uint16_t> expected = to;
    for (int row = 0; row < h; ++row) {
      for (int i = 0; i < w; ++i) {
        const uint16_t pixel = source[row * w + i];
        if (pixel != key) expected[kGuard / 2 + row * stride + i] = pixel;
      }
    }
    rows.keyed(to.data() + kGuard / 2, stride, source.data(), w, w, h, key);
    ASSERT_EQ(to, expected) << w << "x" << h << ", key " << key;
  }
}

TEST_P(RowCopyTest, FillsMatchThePlainRuleAndStayInside) {
  const RowCopier& rows = ActiveRowCopier();
  for (int count = 0; count <= 600; count += count < 140 ? 1 : 37) {
    const int offset = count % 32;
    std::vector<uint16_t> to(kGuard + offset + count + kGuard, kBackground);
    std::vector<uint16_t> expected = to;
    std::fill_n(expected.begin() + kGuard + offset, count, uint16_t{0x1234});
    rows.fill(to.data() + kGuard + offset, 0, count, 1, 0x1234);
    ASSERT_EQ(to, expected) << "count " << count;
  }
}

// Whole blits: clipping, source and target strides, the key off and on, and
// sources as wide as the target (the whole-block copy).
TEST_P(RowCopyTest, BlitsMatchAPixelByPixelReference) {
  for (int trial = 0; trial < 2000; ++trial) {
    Surface target;
    target.Create(Between(1, 80), Between(1, 12));
    Surface source;
    source.Create(Below(3) == 0 ? target.width : Between(1, 70), Between(1, 14));
    const uint16_t key = static_cast<uint16_t>(rng());
    for (int i = 0; i < source.pixelCount; ++i) source.pixels[i] = Pixel(key);
    if (Below(3) != 0) source.SetColorKey(key);
    for (int i = 0; i < target.pixelCount; ++i) target.pixels[i] = static_cast<uint16_t>(rng());
    const int x = Below(4) == 0 ? 0 : Between(-source.width - 2, target.width + 2);
    const int y = Between(-source.height - 2, target.height + 2);

    std::vector<uint16_t> expected(target.pixels, target.pixels + target.pixelCount);
    for (int ty = 0; ty < target.height; ++ty) {
      for (int tx = 0; tx < target.width; ++tx) {
        const int sx = tx - x;
        const int sy = ty - y;
        if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
        const uint16_t pixel = source.GetPixel(sx, sy);
        if (!source.hasColorKey || pixel != key) expected[ty * target.width + tx] = pixel;
      }
    }
    source.Blit(target, x, y);
    ASSERT_EQ(std::vector<uint16_t>(target.pixels, target.pixels + target.pixelCount), expected)
        << source.width << "x" << source.height << (source.hasColorKey ? " keyed" : "") << " onto "
        << target.width << "x" << target.height << " at " << x << "," << y;
  }
}

TEST_P(RowCopyTest, FillRectMatchesAPixelByPixelReference) {
  for (int trial = 0; trial < 1000; ++trial) {
    Surface target;
    target.Create(Between(1, 80), Between(1, 10));
    target.Fill(kBackground);
    const int x1 = Between(-5, target.width + 2);
    const int y1 = Between(-5, target.height + 2);
    const int x2 = Below(4) == 0 ? INT_MAX : Between(-5, target.width + 5);
    const int y2 = Between(-5, target.height + 5);
    target.FillRect(x1, y1, x2, y2, 0x0F0F);
    for (int y = 0; y < target.height; ++y) {
      for (int x = 0; x < target.width; ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        ASSERT_EQ(target.GetPixel(x, y), inside ? 0x0F0F : kBackground)
            << "pixel " << x << "," << y << " of " << target.width << "x" << target.height
            << " filled " << x1 << "," << y1 << " to " << x2 << "," << y2;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachSet, RowCopyTest,
                         testing::Values(RowIsa::Portable, RowIsa::Sse2, RowIsa::Avx2,
                                         RowIsa::Avx512),
                         [](const testing::TestParamInfo<RowIsa>& info) {
                           std::string name = RowIsaName(info.param);
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// AVX2 wherever the processor has it, AVX-512 or not: measured faster.
TEST(RowCopyChoice, DrawingUsesTheFastestAvailableSet) {
  EXPECT_NE(RowCopierFor(RowIsa::Portable), nullptr);
#if defined(__x86_64__)
  EXPECT_NE(RowCopierFor(RowIsa::Sse2), nullptr);
  EXPECT_EQ(BestRowIsa(), RowCopierFor(RowIsa::Avx2) ? RowIsa::Avx2 : RowIsa::Sse2);
#endif
  EXPECT_EQ(&ActiveRowCopier(), RowCopierFor(BestRowIsa()));
}

// The most extreme positions clip like any other, with no wrap-round: the
// sanitiser build turns an overflow here into a failure.
TEST(SurfaceBlitExtremes, FarOffPositionsDrawNothing) {
  Surface source;
  source.Create(10, 10);
  source.Fill(0x0001);
  const std::pair<int32_t, int32_t> positions[] = {
      {INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}};
  for (auto [x, y] : positions) {
    Surface target;
    target.Create(8, 8);
    target.Fill(kBackground);
    source.Blit(target, x, y);
    source.BlitCentered(target, x, y);
    for (int i = 0; i < target.pixelCount; ++i) {
      ASSERT_EQ(target.pixels[i], kBackground) << "at " << x << "," << y;
    }
  }
}

}  // namespace
