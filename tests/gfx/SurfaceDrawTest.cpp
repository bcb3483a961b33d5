/*
 * Checks drawing on 16-bit surfaces held in memory: copying one onto another, filling, and
 * outlining rectangles. Most tests paint on a Frame already filled with a background colour, so a
 * missing or stray write shows up as a wrong pixel. Results are compared either pixel by pixel
 * with a simple rule or through PixelsOf, which collects the coordinates that hold a given colour.
 * Positions and corners reach far outside the target, since clipping is the main thing at stake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "gfx/Surface.h"

namespace {

constexpr uint16_t kBackground = 0x5555;

// A source whose every pixel tells where it came from.
Surface NumberedSource(int width, int height) {
  Surface source;
  source.Create(width, height);
  // Numbering starts at 1, so no pixel of a small source is 0, the value GetPixel gives outside a
  // surface. A 10 x 10 source holds 1 to 100, which also stays clear of the background.
  for (int i = 0; i < source.pixelCount; ++i) source.pixels[i] = static_cast<uint16_t>(i + 1);
  return source;
}

Surface Frame(int width = 240, int height = 320) {
  Surface frame;
  frame.Create(width, height);
  frame.Fill(kBackground);
  return frame;
}

// The set is ordered by x and then y, so for a filled block the first entry is its top left corner
// and the last its bottom right one.
std::set<std::pair<int, int>> PixelsOf(const Surface& surface, uint16_t color) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (surface.GetPixel(x, y) == color) found.insert({x, y});
    }
  }
  return found;
}

TEST(SurfaceBlit, ClipsOnEveryEdge) {
  const Surface source = NumberedSource(10, 10);
  // The 10 x 10 source lies partly off, just off and far off each edge: -9 and 239 leave one
  // column, -10 and 240 none. At INT_MAX - 5, adding the height of 10 would overflow an int.
  const std::pair<int, int> positions[] = {
      {-3, -4}, {235, 315}, {0, 0},     {115, 155}, {-10, 0},   {0, -10},          {240, 0},
      {0, 320}, {241, 100}, {100, 400}, {-9, -9},   {239, 319}, {INT_MIN + 10, 0}, {0, INT_MAX - 5},
  };
  for (auto [x, y] : positions) {
    SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
    Surface frame = Frame();
    source.Blit(frame, x, y);
    int wrong = 0;
    for (int ty = 0; ty < frame.height; ++ty) {
      for (int tx = 0; tx < frame.width; ++tx) {
        // Widened first: with x at INT_MIN + 10, tx - x passes INT_MAX once tx reaches 10.
        long long sx = static_cast<long long>(tx) - x;
        long long sy = static_cast<long long>(ty) - y;
        bool covered = sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
        uint16_t expected =
            covered ? source.GetPixel(static_cast<int>(sx), static_cast<int>(sy)) : kBackground;
        // The counter moves only on a mismatch, so every wrong pixel is counted but only the first
        // three are printed.
        if (frame.GetPixel(tx, ty) != expected && wrong++ < 3) {
          ADD_FAILURE() << "pixel " << tx << "," << ty << " is " << frame.GetPixel(tx, ty)
                        << ", not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SurfaceBlit, LeavesOutOnlyTheSourceKey) {
  Surface source;
  source.Create(3, 1);
  source.pixels[0] = 0xF81F;
  source.pixels[1] = 0x0000;
  // One bit away from the key, so it must still be drawn.
  source.pixels[2] = 0xF81E;

  // The copy shares the pixels but has its own key, so source stays unkeyed for the second blit
  // below.
  Surface keyed = source;
  keyed.SetColorKey(0xF81F);
  Surface target = Frame(3, 1);
  target.SetColorKey(0x0000);  // the target's key plays no part
  keyed.Blit(target, 0, 0);
  EXPECT_EQ(target.GetPixel(0, 0), kBackground);
  EXPECT_EQ(target.GetPixel(1, 0), 0x0000);
  EXPECT_EQ(target.GetPixel(2, 0), 0xF81E);

  // Without a key the same pixel value is copied like any other.
  source.Blit(target, 0, 0);
  EXPECT_EQ(target.GetPixel(0, 0), 0xF81F);
}

TEST(SurfaceBlit, EmptySurfacesWriteNothing) {
  Surface frame = Frame(4, 4);
  Surface empty;
  empty.Blit(frame, 1, 1);
  EXPECT_EQ(PixelsOf(frame, kBackground).size(), 16u);

  Surface source = NumberedSource(2, 2);
  source.Blit(empty, 0, 0);
  // With a key set as well, since keyed and unkeyed copies must both cope with a target that has
  // no pixels.
  source.SetColorKey(1);
  source.Blit(empty, 0, 0);
  // Has a height but no width, so a check of the height alone would not catch it.
  Surface zeroWide;
  zeroWide.Create(0, 3);
  zeroWide.Blit(frame, 0, 0);
  source.Blit(zeroWide, 0, 0);
  EXPECT_EQ(PixelsOf(frame, kBackground).size(), 16u);
}

TEST(SurfaceBlit, CentredPutsTheExtraPixelLeftAndAbove) {
  for (int size : {5, 4}) {
    SCOPED_TRACE(size);
    Surface image;
    image.Create(size, size);
    image.Fill(0x0101);
    Surface frame = Frame(20, 20);
    // Half the size, rounded down, is taken off the centre: 10 - 5 / 2 and 10 - 4 / 2 are both 8.
    // Size 5 covers 8 to 12, evenly around 10, while size 4 covers 8 to 11, with two pixels before
    // 10 and one after.
    image.BlitCentered(frame, 10, 10);
    auto covered = PixelsOf(frame, 0x0101);
    EXPECT_EQ(covered.begin()->first, 8);
    EXPECT_EQ(covered.begin()->second, 8);
    EXPECT_EQ(covered.rbegin()->first, 8 + size - 1);
    EXPECT_EQ(covered.size(), static_cast<size_t>(size * size));
  }
}

TEST(SurfaceFill, FillsEveryPixel) {
  Surface frame = Frame(3, 2);
  frame.Fill(0xFFFF);
  EXPECT_EQ(PixelsOf(frame, 0xFFFF).size(), 6u);
  Surface().Fill(0xFFFF);
}

TEST(SurfaceFillRect, ClipsAndNeverReordersCorners) {
  struct Case {
    // Both corners are inclusive. A second corner left of or above the first fills nothing, unlike
    // DrawRect, which takes them in either order.
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // the filled block; right < left for none
  } cases[] = {
      {-5, -5, 2, 2, 0, 0, 2, 2},         {10, 10, 5, 20, 0, 0, -1, -1},
      {0, 0, 1000, 1000, 0, 0, 239, 319}, {3, 4, 3, 4, 3, 4, 3, 4},
      {240, 0, 300, 5, 0, 0, -1, -1},     {0, 7, 5, 3, 0, 0, -1, -1},
      {-9, -9, -1, 4, 0, 0, -1, -1},      {230, 310, INT_MAX, INT_MAX, 230, 310, 239, 319},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Surface frame = Frame();
    frame.FillRect(c.x1, c.y1, c.x2, c.y2, 0x0F0F);
    auto filled = PixelsOf(frame, 0x0F0F);
    if (c.right < c.left) {
      EXPECT_TRUE(filled.empty());
      continue;
    }
    // Inclusive bounds need the + 1: corners 0 and 2 make 3 columns.
    size_t area = static_cast<size_t>(c.right - c.left + 1) * (c.bottom - c.top + 1);
    EXPECT_EQ(filled.size(), area);
    EXPECT_EQ(*filled.begin(), std::make_pair(c.left, c.top));
    EXPECT_EQ(*filled.rbegin(), std::make_pair(c.right, c.bottom));
  }
  Surface().FillRect(0, 0, 5, 5, 1);
}

TEST(SurfaceDrawRect, DrawsTheVisiblePartOfTheOutline) {
  Surface forward = Frame(20, 20);
  Surface backward = Frame(20, 20);
  forward.DrawRect(1, 1, 5, 5, 0x00FF);
  backward.DrawRect(5, 5, 1, 1, 0x00FF);
  // The 5 x 5 outline has 25 - 9 = 16 pixels; the shared corners count once.
  EXPECT_EQ(PixelsOf(forward, 0x00FF).size(), 16u);
  EXPECT_EQ(PixelsOf(forward, 0x00FF), PixelsOf(backward, 0x00FF));

  Surface partly = Frame(20, 20);
  // The left side, at column -2, is off the target and is not moved to the edge, so row 11 has
  // only its right-hand pixel.
  partly.DrawRect(-2, 10, 3, 12, 0x00FF);
  std::set<std::pair<int, int>> expected = {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {3, 11},
                                            {0, 12}, {1, 12}, {2, 12}, {3, 12}};
  EXPECT_EQ(PixelsOf(partly, 0x00FF), expected);

  Surface dot = Frame(4, 4);
  // All four sides fall on the same pixel, which must still be drawn.
  dot.DrawRect(2, 1, 2, 1, 0x00FF);
  EXPECT_EQ(PixelsOf(dot, 0x00FF), (std::set<std::pair<int, int>>{{2, 1}}));
}

// Every rectangle with corners from just outside to just past a 4 x 3
// target, in either order, against the outline set pixel by pixel.
TEST(SurfaceDrawRect, MatchesAPixelByPixelOutline) {
  // Two positions beyond each edge are tried on both axes, 8 x 8 x 7 x 7 = 3136 rectangles in all.
  for (int x1 = -2; x1 <= 5; ++x1) {
    for (int x2 = -2; x2 <= 5; ++x2) {
      for (int y1 = -2; y1 <= 4; ++y1) {
        for (int y2 = -2; y2 <= 4; ++y2) {
          Surface frame = Frame(4, 3);
          frame.DrawRect(x1, y1, x2, y2, 0x00FF);
          std::set<std::pair<int, int>> expected;
          for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
              const bool inX = x >= std::min(x1, x2) && x <= std::max(x1, x2);
              const bool inY = y >= std::min(y1, y2) && y <= std::max(y1, y2);
              // Compared with the unclipped corners, so a side outside the target adds no pixel.
              const bool onSide = x == x1 || x == x2 || y == y1 || y == y2;
              if (inX && inY && onSide) expected.insert({x, y});
            }
          }
          ASSERT_EQ(PixelsOf(frame, 0x00FF), expected)
              << x1 << "," << y1 << " to " << x2 << "," << y2;
        }
      }
    }
  }
}

TEST(SurfaceDrawRect, AHugeRectangleDrawsOnlyItsVisibleSides) {
  Surface frame = Frame(8, 8);
  // The width does not fit in an int, and stepping along the whole side would take some four
  // billion steps, so the sides have to be clipped before they are drawn.
  frame.DrawRect(INT_MIN, 2, INT_MAX, INT_MAX, 0x00FF);
  EXPECT_EQ(PixelsOf(frame, 0x00FF).size(), 8u);  // just the top side, at row 2
  // The frame lies wholly inside this outline and no side crosses it.
  frame.DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0x0F00);
  EXPECT_TRUE(PixelsOf(frame, 0x0F00).empty());
  Surface().DrawRect(0, 0, 3, 3, 1);
}

}  // namespace
