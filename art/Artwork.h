// Layout facts of the generated artwork that the game's code relies on:
// character sets, strip frame counts, button and cell positions, the Earth's
// edge. The generator draws to them and the artwork tests check them.
#pragma once

#include <cstdlib>

namespace artwork {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// Glyph order of the two font strips: the space first, the zero after the nine.
constexpr wchar_t kFontCharacters[] =
    L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"
    L"!?\"'#$%&()[]{}_.,;:<>/*-+\\@|";
constexpr wchar_t kBigFontCharacters[] = L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A sprite strip: frames of one size stacked downwards.
struct Strip {
  const char* file;
  int frames;
  int width;
  int height;
};
constexpr Strip kAsteroidStrips[] = {
    {"asteroid.png", 16, 22, 22},
    {"asteroid2.png", 12, 18, 18},
    {"asteroid3.png", 20, 24, 24},
    {"asteroid4.png", 10, 16, 16},
};
constexpr Strip kExplosionStrip = {"explosion.png", 16, 48, 48};
constexpr Strip kMissileStrip = {"missile.png", 3, 7, 16};

// An inclusive pixel rectangle.
struct Rect {
  int left;
  int top;
  int right;
  int bottom;
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
};

// The game screen's buttons: where they are blitted, and the pixels whose
// taps they catch. The images fill the corner from their blit position on.
constexpr int kNukeButtonX = 7;
constexpr int kNukeButtonY = 296;
constexpr Rect kNukeTap = {0, 297, 32, kScreenHeight - 1};  // x < 33, y > 296
constexpr int kMenuButtonX = 210;
constexpr int kMenuButtonY = 290;
constexpr Rect kMenuTap = {211, 291, kScreenWidth - 1, kScreenHeight - 1};  // x > 210, y > 290

// The satellite picture (a plain image, not a strip).
constexpr int kSatelliteWidth = 26;
constexpr int kSatelliteHeight = 16;

// The two halves of a popup menu row: left image, then right image.
constexpr int kMenuHalfWidth = 120;
constexpr int kMenuRowHeight = 28;

// The shop: the four item cells in selection order (repair, missile slot,
// nuke, propulsion), each the rectangle the red selection frame outlines, and
// the inner areas of the buy and return buttons.
constexpr Rect kShopCells[] = {
    {28, 25, 92, 51},
    {106, 25, 170, 51},
    {28, 56, 92, 82},
    {106, 56, 170, 82},
};
constexpr Rect kBuyTap = {15, 279, 111, 301};      // 14 < x < 112, 278 < y < 302
constexpr Rect kReturnTap = {121, 279, 224, 301};  // 120 < x < 225, 278 < y < 302

// The Earth's edge on the battle background: the first row of the Earth in
// column x. The asteroids strike there.
inline int EarthEdge(int x) { return 260 + std::abs(x - 113) * 25 / 120; }

}  // namespace artwork
