/*
 * Checks colour packing, pixel reads and above all who owns a Surface's pixels. Copies share one
 * counted buffer, while the size and the key belong to each copy. Create and Release give up a
 * holder's share, and the buffer lives until its last holder lets go.
 */
#include <gtest/gtest.h>

#include "gfx/Surface.h"

namespace {

TEST(MakeColor, DropsTheLowBitsOfEachChannel) {
  // 8, 4 and 8 are the smallest values that survive: 8 >> 3, 4 >> 2 and 8 >> 3 are each 1, giving
  // 0x0821. 1, 2 and 3 vanish altogether.
  struct Case {
    int red, green, blue;
    uint16_t packed;
  } cases[] = {
      {255, 0, 255, 0xF81F}, {255, 255, 255, 0xFFFF}, {0, 255, 0, 0x07E0},
      {255, 0, 0, 0xF800},   {1, 2, 3, 0x0000},       {8, 4, 8, 0x0821},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeColor(c.red, c.green, c.blue), c.packed)
        << c.red << "," << c.green << "," << c.blue;
  }
}

TEST(Surface, CreateGivesBlackPixelsAndSwitchesTheKeyOff) {
  Surface surface;
  surface.SetColorKey(0xF81F);
  ASSERT_TRUE(surface.Create(3, 2));
  EXPECT_EQ(surface.pixelCount, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.pixels[i], 0);
  EXPECT_FALSE(surface.hasColorKey);
  EXPECT_EQ(*surface.refCount, 1u);

  // A negative side gives an empty surface, and the earlier 3 x 2 size does not linger.
  surface.Create(-4, 5);
  EXPECT_EQ(surface.pixelCount, 0);
  EXPECT_EQ(surface.width, 0);
}

TEST(Surface, GetPixelAnswersZeroOutside) {
  Surface surface;
  surface.Create(3, 2);
  // Filled with a non-zero value so that a missing bounds check shows: (3, 0) would otherwise read
  // index 3, which is pixel (0, 1).
  surface.Fill(0x1234);
  EXPECT_EQ(surface.GetPixel(2, 1), 0x1234);
  EXPECT_EQ(surface.GetPixel(-1, 0), 0);
  EXPECT_EQ(surface.GetPixel(3, 0), 0);
  EXPECT_EQ(surface.GetPixel(0, 2), 0);
  EXPECT_EQ(Surface().GetPixel(0, 0), 0);
}

TEST(Surface, CopiesShareOneBufferUntilCreateGivesANewOne) {
  Surface a;
  a.Create(2, 2);
  Surface b(a);
  EXPECT_EQ(a.refCount, b.refCount);
  EXPECT_EQ(*a.refCount, 2u);
  // Index 3 is row 1 x width 2 + column 1, read through the other copy as (1, 1).
  a.pixels[3] = 0xABCD;
  EXPECT_EQ(b.GetPixel(1, 1), 0xABCD);

  b.SetColorKey(0x0001);
  EXPECT_FALSE(a.hasColorKey);

  // Only a moves to a new buffer; b keeps the old pixels and its own width.
  a.Create(1, 1);
  EXPECT_EQ(*b.refCount, 1u);
  EXPECT_EQ(b.GetPixel(1, 1), 0xABCD);
  EXPECT_EQ(b.width, 2);
}

TEST(Surface, TheLastHolderFreesTheBuffer) {
  Surface* first = new Surface();
  first->Create(4, 4);
  first->Fill(0x7777);
  Surface second;
  second = *first;
  delete first;
  EXPECT_EQ(*second.refCount, 1u);
  EXPECT_EQ(second.GetPixel(3, 3), 0x7777);  // freed memory would show under ASan

  // Clears the pointers too, so the destructor has nothing left to free a second time.
  second.Release();
  EXPECT_EQ(second.refCount, nullptr);
  EXPECT_EQ(second.pixels, nullptr);
  EXPECT_EQ(second.pixelCount, 0);
}

TEST(Surface, CopyingAnEmptySurfaceLeavesNoBuffer) {
  Surface held;
  held.Create(2, 2);
  Surface empty;
  // Taking over an empty surface must also give up the buffer held so far.
  held = empty;
  EXPECT_EQ(held.refCount, nullptr);
  EXPECT_EQ(held.pixels, nullptr);
  EXPECT_EQ(held.width, 0);
  EXPECT_EQ(held.height, 0);
}

TEST(Surface, AssigningItselfKeepsTheBuffer) {
  Surface surface;
  surface.Create(2, 1);
  surface.Fill(0x4242);
  // As the only holder, letting go before copying would free the very pixels being assigned.
  surface.Assign(surface);
  EXPECT_EQ(*surface.refCount, 1u);
  EXPECT_EQ(surface.GetPixel(1, 0), 0x4242);
}

}  // namespace
