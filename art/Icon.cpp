// The game's icon for desktops and phones: a burning rock falls on the Earth.
// Drawn at each size asked for, not scaled from a small one, so every size
// is sharp; the scene is laid out on a 64-unit square.
#include "art/Makers.h"
#include "art/Space.h"

Image MakeIcon(int size) {
  const float unit = static_cast<float>(size) / 64.0f;
  Image scene(size, size);
  PaintSky(scene, 501);
  PaintStars(scene, 502, static_cast<int>(40 * unit * unit), [](int, int) { return true; });
  PaintGlobe(scene, {24 * unit, 84 * unit, 46 * unit, 503, 0});
  PaintMeteor(scene, 62 * unit, 2 * unit, 38 * unit, 28 * unit, 3.2f * unit);
  // The scene inside a rounded square; outside is transparent.
  Image icon(size, size);
  icon.Paint(RoundedBox(0, 0, static_cast<float>(size), static_cast<float>(size), 12 * unit),
             [&](float x, float y) { return scene.At(static_cast<int>(x), static_cast<int>(y)).color; });
  return icon;
}
