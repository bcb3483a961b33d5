// The player's craft: the missile, a small rocket pointing up with a
// flickering flame, and the satellite with its two solar panels.
#include <vector>

#include "art/Makers.h"
#include "art/Noise.h"
#include "art/Strip.h"

namespace {

const Color kBlack = Rgb(0, 0, 0);

void FillBox(Image& image, int left, int top, int right, int bottom, Color color) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) image.Set(x, y, color);
}

// The missile's hull and fins, the same in every frame. Columns light from
// the left; the nose and fins are red, the band blue.
void MissileHull(Image& frame) {
  const Color red = Rgb(220, 40, 36), darkRed = Rgb(150, 24, 24);
  const Color light = Rgb(250, 250, 250), mid = Rgb(206, 210, 220), shade = Rgb(140, 146, 160);
  frame.Set(3, 0, red);
  FillBox(frame, 2, 1, 4, 2, red);
  frame.Set(4, 2, darkRed);
  for (int y = 3; y <= 10; ++y) {
    frame.Set(2, y, mid);
    frame.Set(3, y, light);
    frame.Set(4, y, shade);
  }
  FillBox(frame, 2, 6, 4, 6, Rgb(60, 110, 220));
  for (int y = 8; y <= 11; ++y) {
    frame.Set(1, y, y < 10 ? red : darkRed);
    frame.Set(5, y, y < 10 ? red : darkRed);
  }
  frame.Set(0, 11, darkRed);
  frame.Set(6, 11, darkRed);
  FillBox(frame, 2, 11, 4, 11, Rgb(90, 90, 100));
}

// The flame below the nozzle: three lengths, so that it flickers.
void MissileFlame(Image& frame, int length) {
  const Color hot = Rgb(255, 250, 200), warm = Rgb(255, 190, 60), cool = Rgb(240, 90, 30);
  FillBox(frame, 2, 12, 4, 12, warm);
  frame.Set(3, 12, hot);
  for (int i = 1; i < length; ++i) frame.Set(3, 12 + i, i + 1 == length ? cool : warm);
  if (length > 2) {
    frame.Set(2, 13, cool);
    frame.Set(4, 13, cool);
  }
}

}  // namespace

Image MissileSprite(int flameLength) {
  Image sprite(artwork::kMissileStrip.width, artwork::kMissileStrip.height);
  MissileHull(sprite);
  MissileFlame(sprite, flameLength);
  return sprite;
}

Image MakeMissileStrip() {
  // Only the first frame shows in the game, so it has the longest flame.
  const int flames[] = {4, 2, 3};
  std::vector<Image> frames;
  for (int i = 0; i < artwork::kMissileStrip.frames; ++i)
    frames.push_back(MissileSprite(flames[i % 3]).Keyed(kBlack));
  return FrameStrip(frames, kBlack);
}

namespace {

// A solar panel: blue cells in a light frame, lit from the top left.
void SolarPanel(Image& image, int left, int top, int right, int bottom) {
  const Color frameColor = Rgb(176, 180, 192);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool edge = x == left || x == right || y == top || y == bottom;
      const bool seam = (x - left) % 3 == 0 || (y - top) % 3 == 0;
      const float glint =
          1 - 0.5f * static_cast<float>(x - left + y - top) / (right - left + bottom - top);
      Color cell = Mix(Rgb(24, 48, 130), Rgb(70, 120, 220), glint);
      image.Set(x, y, edge ? frameColor : seam ? Mix(cell, Rgb(150, 180, 240), 0.45f) : cell);
    }
  }
}

}  // namespace

Image MakeSatellite() {
  using artwork::kSatelliteHeight;
  using artwork::kSatelliteWidth;
  Image image(kSatelliteWidth, kSatelliteHeight);
  const int mid = kSatelliteWidth / 2;
  SolarPanel(image, 0, 4, mid - 6, 12);
  SolarPanel(image, mid + 5, 4, kSatelliteWidth - 1, 12);
  // Struts from the panels to the body.
  FillBox(image, mid - 5, 8, mid - 4, 8, Rgb(200, 200, 210));
  FillBox(image, mid + 3, 8, mid + 4, 8, Rgb(200, 200, 210));
  // The body in crinkled gold foil, shaded to the right.
  Random foil(5);
  for (int y = 4; y <= 13; ++y) {
    for (int x = mid - 3; x <= mid + 2; ++x) {
      const float shade = 1.1f - 0.12f * (x - (mid - 3));
      image.Set(x, y, Rgb(226, 178, 64) * (shade * foil.Range(0.85f, 1.05f)));
    }
  }
  FillBox(image, mid - 3, 4, mid + 2, 4, Rgb(210, 210, 220));
  FillBox(image, mid - 3, 13, mid + 2, 13, Rgb(130, 130, 140));
  // A dish aerial on a mast, and a beacon underneath.
  FillBox(image, mid - 3, 1, mid + 2, 1, Rgb(236, 236, 240));
  FillBox(image, mid - 2, 2, mid + 1, 2, Rgb(170, 170, 182));
  image.Set(mid - 1, 0, Rgb(250, 250, 250));
  image.Set(mid - 1, 3, Rgb(190, 190, 200));
  FillBox(image, mid - 1, 14, mid, 14, Rgb(255, 60, 50));
  return image.Keyed(kBlack);
}
