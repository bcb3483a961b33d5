// The game's icon for the desktop: a burning rock falls on the Earth.
#include "art/Makers.h"
#include "art/Space.h"

Image MakeIcon() {
  constexpr int kSize = 64;
  Image scene(kSize, kSize);
  PaintSky(scene, 501);
  PaintStars(scene, 502, 40, [](int, int) { return true; });
  PaintGlobe(scene, {24, 84, 46, 503, 0});
  PaintMeteor(scene, 62, 2, 38, 28, 3.2f);
  // The scene inside a rounded square; outside is transparent.
  Image icon(kSize, kSize);
  icon.Paint(RoundedBox(0, 0, kSize, kSize, 12), [&](float x, float y) {
    return scene.At(static_cast<int>(x), static_cast<int>(y)).color;
  });
  return icon;
}
