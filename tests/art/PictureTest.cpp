// The pictures where the game's taps and texts fall: the buttons show where
// they are tapped, the Earth begins where asteroids strike, the texts find
// calm room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "ArtFiles.h"

namespace {

using namespace arttest;
using artwork::Rect;

struct Button {
  const char* file;
  int x, y;  // where the game blits it
  Rect tap;  // the screen pixels whose taps it catches
};

const Button kButtons[] = {
    {"nuke.png", artwork::kNukeButtonX, artwork::kNukeButtonY, artwork::kNukeTap},
    {"menu.png", artwork::kMenuButtonX, artwork::kMenuButtonY, artwork::kMenuTap},
};

TEST(Picture, GameButtonsFillTheirTapCornersAndStandOutFromTheSky) {
  Surface background;
  ASSERT_TRUE(Load(background, "bg.jpg"));
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.file);
    Surface button;
    ASSERT_TRUE(Load(button, b.file));
    // The game keys the button by its own top-left pixel.
    const uint16_t key = button.GetPixel(0, 0);
    EXPECT_EQ(b.x + button.width - 1, b.tap.right);
    EXPECT_EQ(b.y + button.height - 1, b.tap.bottom);
    // In image coordinates: the part of the tap area the image covers.
    const Rect covered = {std::max(b.tap.left, b.x) - b.x, b.tap.top - b.y, b.tap.right - b.x,
                          b.tap.bottom - b.y};
    const int area = covered.Width() * covered.Height();
    EXPECT_GT(CountOther(button, covered, key), area * 3 / 4);
    // Where the button shows, it differs clearly from the sky under it.
    long difference = 0, shown = 0;
    for (int y = 0; y < button.height; ++y)
      for (int x = 0; x < button.width; ++x)
        if (button.GetPixel(x, y) != key) {
          difference += std::abs(Luminance(button.GetPixel(x, y)) -
                                 Luminance(background.GetPixel(b.x + x, b.y + y)));
          ++shown;
        }
    EXPECT_GT(difference, shown * 40);
  }
}

TEST(Picture, ShopShowsItsButtonsAndItemsWhereTheyAreTapped) {
  Surface shop;
  ASSERT_TRUE(Load(shop, "shop.png"));
  // A button differs clearly from the panel round it.
  for (const Rect& tap : {artwork::kBuyTap, artwork::kReturnTap}) {
    SCOPED_TRACE(tap.left);
    const Mean inside = MeanColor(shop, tap);
    const Mean around[] = {
        MeanColor(shop, {tap.left, tap.top - 8, tap.right, tap.top - 5}),
        MeanColor(shop, {tap.left, tap.bottom + 5, tap.right, tap.bottom + 8}),
    };
    for (const Mean& m : around) EXPECT_GT(Distance(inside, m), 40);
  }
  // Every item cell holds a picture, not an empty field.
  for (const Rect& cell : artwork::kShopCells) {
    SCOPED_TRACE(cell.left * 1000 + cell.top);
    int darkest = 255, brightest = 0;
    for (int y = cell.top + 2; y <= cell.bottom - 2; ++y)
      for (int x = cell.left + 2; x <= cell.right - 2; ++x) {
        darkest = std::min(darkest, Luminance(shop.GetPixel(x, y)));
        brightest = std::max(brightest, Luminance(shop.GetPixel(x, y)));
      }
    EXPECT_GT(brightest - darkest, 100);
  }
}

int EarthRow(const Surface& s, int x, int from) {
  int y = from;
  while (y < s.height && Luminance(s.GetPixel(x, y)) <= 90) ++y;
  return y;
}

TEST(Picture, EarthBeginsAtTheEdgeAsteroidsStrike) {
  Surface background;
  ASSERT_TRUE(Load(background, "bg.jpg"));
  for (int x : {0, 30, 60, 100, 112, 113, 114, 150, 190, 229, 239}) {
    SCOPED_TRACE(x);
    const int edge = artwork::EarthEdge(x);
    // Dark sky three rows above, bright Earth from the edge down; the glow of
    // the air between them stays within two rows of the edge.
    EXPECT_LT(Luminance(background.GetPixel(x, edge - 3)), 70);
    for (int y = edge; y <= edge + 2; ++y)
      EXPECT_GT(Luminance(background.GetPixel(x, y)), 80) << "row " << y;
    const int first = EarthRow(background, x, edge - 12);
    EXPECT_GE(first, edge - 2);
    EXPECT_LE(first, edge + 1);
  }
}

TEST(Picture, TextsFindDarkRoom) {
  struct Room {
    const char* file;
    Rect area;
  };
  const Room rooms[] = {
      {"game_over.jpg", {20, 218, 219, 292}},  // the four lines from y 220 to 280
      {"bg.jpg", {20, 158, 219, 172}},         // the message line at y 160
  };
  for (const Room& r : rooms) {
    SCOPED_TRACE(r.file);
    Surface picture;
    ASSERT_TRUE(Load(picture, r.file));
    const Mean mean = MeanColor(picture, r.area);
    EXPECT_LT(std::max({mean.r, mean.g, mean.b}), 60);
  }
}

TEST(Picture, PopupHalvesJoinIntoOneRow) {
  Surface left, right;
  ASSERT_TRUE(Load(left, "menu_left.png"));
  ASSERT_TRUE(Load(right, "menu_right.png"));
  ASSERT_EQ(left.height, right.height);
  EXPECT_EQ(left.width, artwork::kMenuHalfWidth);
  // Transparent at the outer ends, solid where the halves meet.
  EXPECT_EQ(left.GetPixel(0, 0), kMagenta);
  EXPECT_EQ(right.GetPixel(right.width - 1, 0), kMagenta);
  for (int y = 0; y < left.height; ++y) {
    SCOPED_TRACE(y);
    EXPECT_NE(left.GetPixel(left.width - 1, y), kMagenta);
    EXPECT_EQ(left.GetPixel(left.width - 1, y), right.GetPixel(0, y));
  }
}

}  // namespace
