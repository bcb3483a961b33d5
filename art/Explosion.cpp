// The explosion: a turbulent fireball that swells fast, cools from white
// through yellow and orange to red, and breaks up into smoke.
#include <cmath>
#include <vector>

#include "art/Makers.h"
#include "art/Noise.h"
#include "art/Strip.h"

namespace {

const Color kKey = Rgb(255, 0, 255);
constexpr uint32_t kSeed = 71;

// Colour of burning gas by heat, 0 cold smoke to 1 white hot.
Color Flame(float heat) {
  struct Stop {
    float heat;
    Color color;
  };
  static const Stop kStops[] = {
      {0.0f, Rgb(58, 52, 50)},    {0.18f, Rgb(92, 40, 26)},   {0.35f, Rgb(196, 52, 18)},
      {0.55f, Rgb(250, 132, 24)}, {0.75f, Rgb(255, 214, 72)}, {1.0f, Rgb(255, 255, 230)},
  };
  heat = Clamp01(heat);
  for (size_t i = 1; i < sizeof kStops / sizeof kStops[0]; ++i)
    if (heat <= kStops[i].heat)
      return Mix(kStops[i - 1].color, kStops[i].color,
                 (heat - kStops[i - 1].heat) / (kStops[i].heat - kStops[i - 1].heat));
  return kStops[5].color;
}

// Sparks flung out from the centre: direction, speed and brightness.
struct Spark {
  float angle;
  float speed;
  float glow;
};

std::vector<Spark> MakeSparks() {
  Random random(kSeed);
  std::vector<Spark> sparks;
  constexpr int kCount = 14;
  // Spread round the circle, each a little off its even place.
  for (int i = 0; i < kCount; ++i)
    sparks.push_back({2 * kPi * (i + random.Range(0, 0.8f)) / kCount, random.Range(0.75f, 1.1f),
                      random.Range(0.6f, 1)});
  return sparks;
}

// Frame t of the explosion, t from 0 (the flash) to 1 (the last wisps).
Image Fireball(int size, float t, const std::vector<Spark>& sparks) {
  const float centre = size / 2.0f;
  const float reach = centre - 1;
  const float radius = reach * (0.3f + 0.62f * (1 - std::pow(1 - t, 2.2f)));
  const float cooling = 1 - 0.85f * t;
  // Late frames dissolve: less and less of the cloud stays dense enough.
  const float dissolve = 0.05f + 0.75f * std::pow(t, 1.6f);
  Image frame(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
      const float distance = std::hypot(dx, dy);
      const float d = distance / radius;
      const float swirl = Fractal(kSeed, dx / 7 + 20, dy / 7 + 20, t * 2.5f, 4) - 0.5f;
      // The cloud thins out before the frame's edge, never cut off by it.
      const float density =
          1 - d + 0.9f * swirl + 0.15f * (1 - t) - SmoothStep(reach - 4, reach, distance);
      if (density > dissolve) {
        const float heat = (density - dissolve) * 1.6f * cooling + 0.25f * (1 - t) * (1 - d);
        frame.Set(x, y, Flame(heat));
      }
    }
  }
  // Sparks fly ahead of the cloud in the early frames and fade to embers.
  if (t > 0.05f && t < 0.7f) {
    for (const Spark& s : sparks) {
      const float distance = reach * s.speed * (0.35f + 0.7f * t);
      const int sx = static_cast<int>(centre + std::cos(s.angle) * distance);
      const int sy = static_cast<int>(centre + std::sin(s.angle) * distance);
      if (sx >= 0 && sy >= 0 && sx < size && sy < size && frame.At(sx, sy).alpha == 0)
        frame.Set(sx, sy, Flame(s.glow * (1 - t) + 0.35f));
    }
  }
  return frame.Keyed(kKey);
}

}  // namespace

Image MakeExplosionStrip() {
  const artwork::Strip& strip = artwork::kExplosionStrip;
  const std::vector<Spark> sparks = MakeSparks();
  std::vector<Image> frames;
  for (int i = 0; i < strip.frames; ++i)
    frames.push_back(Fireball(strip.width, static_cast<float>(i) / (strip.frames - 1), sparks));
  return FrameStrip(frames, kKey);
}
