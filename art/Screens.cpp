// The full-screen pictures behind the battle, the main menu and the end of
// a lost game, and the game's icon.
#include <algorithm>
#include <cmath>

#include "art/Makers.h"
#include "art/Noise.h"
#include "art/Space.h"
#include "art/Typeface.h"

namespace {

using artwork::kScreenHeight;
using artwork::kScreenWidth;

// No star crowds the glow of the Earth's rim.
bool AboveTheRim(int x, int y) { return y < artwork::EarthEdge(x) - 14; }

// The rows of a mask that hold any ink.
void InkedRows(const Mask& mask, float& first, float& last) {
  first = static_cast<float>(mask.height);
  last = 0;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y) > 0.5f) {
        first = std::min(first, static_cast<float>(y));
        last = std::max(last, static_cast<float>(y));
      }
}

// The game's name in glowing letters of fire, and its motto.
void PaintTitle(Image& image, const std::string& fontFile) {
  const Typeface title(fontFile, 40, Typeface::Hinting::Smooth);
  const Mask text = title.Text("SKYFALL");
  const Mask edge = Grow(Grow(text));
  Mask glow = Grow(Grow(edge));
  for (float& c : glow.cover) c *= 0.35f;
  const int x = (kScreenWidth - text.width) / 2, y = 16;
  PaintMask(image, glow, x - 4, y - 4, [](float, float) { return Rgb(255, 110, 30); });
  PaintMask(image, edge, x - 2, y - 2, [](float, float) { return Rgb(40, 10, 4); });
  float top = 0, bottom = 0;
  InkedRows(text, top, bottom);
  PaintMask(image, text, x, y, [=](float, float ty) {
    return Mix(Rgb(255, 246, 190), Rgb(255, 110, 24), SmoothStep(top, bottom, ty));
  });
  const Typeface small(fontFile, 11, Typeface::Hinting::Smooth);
  const Mask motto = small.Text("DEFEND THE EARTH");
  PaintMask(image, motto, (kScreenWidth - motto.width) / 2, y + static_cast<int>(bottom) + 8,
            [](float, float) { return Rgb(150, 200, 255); });
}

}  // namespace

Image MakeBackground() {
  Image image(kScreenWidth, kScreenHeight);
  PaintSky(image, 101);
  PaintStars(image, 102, 480, AboveTheRim);
  PaintEarth(image, {BattleLimb, 113.5f, 103});
  return image;
}

Image MakeMainMenu(const std::string& fontFile) {
  Image image(kScreenWidth, kScreenHeight);
  PaintSky(image, 301);
  PaintStars(image, 302, 520, AboveTheRim);
  PaintEarth(image, {BattleLimb, 113.5f, 103});
  // Rocks falling on the Earth, clear of the menu's rows.
  PaintMeteor(image, 236, 70, 196, 92, 2.2f);
  PaintMeteor(image, 40, 226, 12, 246, 1.6f);
  PaintMeteor(image, 232, 222, 214, 238, 1.3f);
  PaintTitle(image, fontFile);
  return image;
}

namespace {

// Broken rock drifting away from the ruined planet, lit by its fires.
void PaintDebris(Image& image, uint32_t seed, float cx, float cy, float inner, float outer) {
  Random random(seed);
  for (int i = 0; i < 16; ++i) {
    const float a = random.Range(0, 2 * kPi);
    const float d = random.Range(inner, outer);
    const float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8f;
    const float size = random.Range(1.2f, 3.6f);
    const uint32_t shape = seed + static_cast<uint32_t>(i);
    const Shape rock = [=](float px, float py) {
      const float angle = std::atan2(py - y, px - x);
      const float lumps =
          0.7f + 0.5f * ValueNoise(shape, std::cos(angle) * 2 + 5, std::sin(angle) * 2 + 5);
      return std::hypot(px - x, py - y) - size * lumps;
    };
    // The side that faces the planet glows.
    image.Paint(rock, [=](float px, float py) {
      const float facing = ((px - x) * (cx - x) + (py - y) * (cy - y)) / (size * d);
      return Mix(Rgb(52, 40, 36), Rgb(220, 100, 40), SmoothStep(0.1f, 0.9f, facing));
    });
  }
}

}  // namespace

Image MakeGameOver() {
  Image image(kScreenWidth, kScreenHeight);
  PaintSky(image, 401);
  image.Paint(RoundedBox(-1, -1, kScreenWidth + 1, kScreenHeight + 1, 0), Rgb(120, 20, 10), 0.18f);
  PaintStars(image, 402, 500, [](int, int) { return true; });
  const float cx = 120, cy = 108, radius = 76;
  PaintGlobe(image, {cx, cy, radius, 403, 1});
  PaintDebris(image, 404, cx, cy, radius + 8, radius + 34);
  // A dark band for the four lines of text.
  image.Paint(RoundedBox(8, 210, kScreenWidth - 8, 300, 8), Rgb(4, 2, 2), 0.78f);
  image.Paint(
      [](float x, float y) {
        return std::abs(RoundedBox(8, 210, kScreenWidth - 8, 300, 8)(x, y)) - 0.5f;
      },
      Rgb(200, 60, 30), 0.7f);
  return image;
}
