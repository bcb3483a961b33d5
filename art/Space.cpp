#include "art/Space.h"

#include <algorithm>
#include <cmath>

#include "art/Artwork.h"
#include "art/Noise.h"

float BattleLimb(float x) {
  // Half a pixel above the line through the pixel centres of the integer
  // edge, so that every column's first Earth row is at least half covered.
  return 260 + std::abs(x - 113.5f) * 25 / 120 - 0.5f;
}

void PaintSky(Image& image, uint32_t seed) {
  const float height = static_cast<float>(image.Height());
  image.Shader([&](float x, float y) {
    Color sky = Mix(Rgb(3, 4, 14), Rgb(10, 16, 42), y / height);
    const float cloud = Fractal(seed, x / 70, y / 70, 0, 5);
    const float wisp = Fractal(seed + 9, x / 30 + 5, y / 30, 0, 4);
    const float glow = std::pow(SmoothStep(0.45f, 0.85f, cloud), 1.5f);
    return sky + Mix(Rgb(46, 18, 70), Rgb(16, 40, 86), wisp) * (glow * 0.8f);
  });
}

void PaintStars(Image& image, uint32_t seed, int count,
                const std::function<bool(int x, int y)>& allowed) {
  Random random(seed);
  const Color tints[] = {Rgb(255, 255, 255), Rgb(190, 210, 255), Rgb(255, 236, 200),
                         Rgb(255, 200, 170), Rgb(220, 230, 255)};
  for (int i = 0; i < count; ++i) {
    const int x = random.Below(image.Width());
    const int y = random.Below(image.Height());
    // Most stars are faint; a few are bright.
    const float brightness = 0.25f + 0.75f * std::pow(random.Unit(), 3.0f);
    const Color tint = tints[random.Below(5)];
    if (!allowed(x, y)) continue;
    image.Blend(x, y, tint, brightness);
    if (brightness > 0.6f) {
      const float halo = (brightness - 0.5f) * 0.7f;
      image.Blend(x - 1, y, tint, halo);
      image.Blend(x + 1, y, tint, halo);
      image.Blend(x, y - 1, tint, halo);
      image.Blend(x, y + 1, tint, halo);
    }
    if (brightness > 0.85f) {
      image.Blend(x - 2, y, tint, 0.2f);
      image.Blend(x + 2, y, tint, 0.2f);
      image.Blend(x, y - 2, tint, 0.2f);
      image.Blend(x, y + 2, tint, 0.2f);
    }
  }
}

namespace {

const Color kAir = Rgb(110, 176, 255);
constexpr float kShore = 0.55f;

// Sea, land or cloud from three noise values: the height of the ground, its
// dryness and the cloud cover.
Color Terrain(float height, float dry, float cloud) {
  Color ground = Mix(Rgb(10, 34, 96), Rgb(28, 82, 164), SmoothStep(0.3f, kShore, height));
  if (height > kShore) {
    ground = Mix(Rgb(44, 100, 46), Rgb(146, 122, 74), SmoothStep(0.4f, 0.7f, dry));
    ground = Mix(ground, Rgb(72, 84, 50), SmoothStep(0.62f, 0.75f, height) * 0.6f);
  }
  return Mix(ground, Rgb(236, 242, 252), SmoothStep(0.54f, 0.72f, cloud) * 0.9f);
}

// Where a point below the limb lies on the globe: seen at a slant, the
// surface is squeezed together towards the limb.
struct Place {
  float u;
  float v;
};
Place Locate(const Earth& earth, float x, float depth) {
  return {(x - earth.centreX) / 36 * (1 + 1.2f / (1 + depth / 8)), 0.9f * std::sqrt(depth)};
}

float Height(const Earth& earth, Place p) { return Fractal(earth.seed, p.u + 40, p.v + 40, 0, 5); }

// The ground at a point, before light and air.
Color Ground(const Earth& earth, Place p) {
  return Terrain(Height(earth, p), Fractal(earth.seed + 3, p.u * 2 + 10, p.v * 2, 0, 3),
                 Fractal(earth.seed + 7, p.u * 1.3f + 3, p.v * 2.2f + 80, 0, 4));
}

// The colour of the Earth at a point below the limb.
Color Surface(const Earth& earth, float x, float depth, float width) {
  // The sun stands to the left.
  const float light = 1 - 0.2f * x / width;
  const Color lit = Ground(earth, Locate(earth, x, depth)) * light;
  // Air lies thick along the limb.
  return Mix(lit, kAir * light, 0.85f * std::exp(-depth / 6));
}

}  // namespace

void PaintEarth(Image& image, const Earth& earth) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const float edge = earth.limb(x + 0.5f);
      // The atmosphere: a bright rim that fades out above the edge, taken at
      // four heights a pixel so that it runs evenly along the slope.
      float glow = 0;
      for (int i = 0; i < 4; ++i) {
        const float height = edge - (y + 0.125f + 0.25f * i);
        if (height > 0)
          glow += 0.25f * (0.6f * std::exp(-height / 1.2f) + 0.2f * std::exp(-height / 8));
      }
      image.Blend(x, y, kAir, glow);
      const float cover = Clamp01(y + 1 - edge);
      if (cover <= 0) continue;
      // Four samples a pixel keep the squeezed features near the limb calm.
      Color sum;
      for (int i = 0; i < 4; ++i) {
        const float sx = x + 0.25f + 0.5f * (i % 2), sy = y + 0.25f + 0.5f * (i / 2);
        sum = sum + Surface(earth, sx, std::max(0.0f, sy - earth.limb(sx)),
                            static_cast<float>(image.Width()));
      }
      image.Blend(x, y, sum * 0.25f, cover);
    }
  }
}

namespace {

// How brightly the rifts of a ruined globe glow at a point of its surface:
// a few wandering rifts, finer cracks between them, and the crater where the
// last blow fell.
float Molten(const Globe& globe, float px, float py, float pz) {
  const float wanderU = Fractal(globe.seed + 17, px * 3 + 4, py * 3, pz * 3, 3) - 0.5f;
  const float wanderV = Fractal(globe.seed + 19, px * 3, py * 3 + 4, pz * 3, 3) - 0.5f;
  const float u = std::atan2(px, pz) + 0.6f * wanderU, v = std::asin(py) + 0.6f * wanderV;
  float nearest = 0, second = 0;
  Cells(globe.seed + 13, u * 1.6f, v * 1.9f, nearest, second);
  const float width = 0.03f + 0.07f * Fractal(globe.seed + 23, px * 2, py * 2, pz * 2, 2);
  float glow = std::exp(-(second - nearest) / width);
  Cells(globe.seed + 29, u * 4.5f, v * 5, nearest, second);
  glow = std::max(glow, 0.45f * std::exp(-(second - nearest) / 0.03f));
  const float crater = std::hypot(px + 0.3f, py + 0.28f);
  glow = std::max(glow, 1 - SmoothStep(0.1f, 0.26f, crater));
  return glow;
}

// The colour of the globe at a point of its visible face; nx, ny, nz is the
// outward normal there (nz towards the viewer).
Color GlobeFace(const Globe& globe, float nx, float ny, float nz) {
  // Turn the globe a little so that its seam lies out of sight behind.
  const float px = nx * 0.94f + nz * 0.34f, py = ny, pz = nz * 0.94f - nx * 0.34f;
  const float height = Fractal(globe.seed, px * 2.2f + 40, py * 2.2f + 40, pz * 2.2f + 40, 5);
  const float dry = Fractal(globe.seed + 3, px * 4 + 10, py * 4, pz * 4, 3);
  const float cloud = Fractal(globe.seed + 7, px * 2.6f + 3, py * 4 + 80, pz * 2.6f, 4);
  Color ground = Terrain(height, dry, cloud * (1 - globe.ruin));
  // Scorched: the seas boiled off to dark basins, the land burnt brown.
  ground = Mix(ground, Mix(Rgb(40, 30, 30), Rgb(112, 74, 48), SmoothStep(0.3f, 0.7f, height)),
               0.7f * globe.ruin);
  const float light = std::max(0.0f, -0.62f * nx - 0.5f * ny + 0.6f * nz) * 1.15f;
  Color lit = ground * (0.06f + 0.94f * std::min(1.0f, light));
  if (globe.ruin > 0) {
    const float molten = globe.ruin * Molten(globe, px, py, pz);
    lit = lit + Mix(Rgb(255, 80, 20), Rgb(255, 232, 150), molten * molten) * molten;
  }
  const Color air = Mix(kAir, Rgb(255, 120, 50), globe.ruin);
  return Mix(lit, air * (0.4f + 0.6f * std::min(1.0f, light)), 0.7f * std::pow(1 - nz, 2.5f));
}

}  // namespace

void PaintGlobe(Image& image, const Globe& globe) {
  const Color halo = Mix(kAir, Rgb(255, 110, 40), globe.ruin);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      Color sum;
      int inside = 0;
      for (int i = 0; i < 4; ++i) {
        const float nx = (x + 0.25f + 0.5f * (i % 2) - globe.cx) / globe.radius;
        const float ny = (y + 0.25f + 0.5f * (i / 2) - globe.cy) / globe.radius;
        const float d2 = nx * nx + ny * ny;
        if (d2 >= 1) continue;
        sum = sum + GlobeFace(globe, nx, ny, std::sqrt(1 - d2));
        ++inside;
      }
      const float d = std::hypot(x + 0.5f - globe.cx, y + 0.5f - globe.cy) - globe.radius;
      if (d > -1) image.Blend(x, y, halo, 0.6f * std::exp(-std::max(0.0f, d) / 2.5f));
      if (inside > 0) image.Blend(x, y, sum * (1.0f / inside), inside / 4.0f);
    }
  }
}

void PaintMeteor(Image& image, float tailX, float tailY, float headX, float headY, float size) {
  const float dx = headX - tailX, dy = headY - tailY;
  const float length = std::hypot(dx, dy);
  // How far along the trail (0 tail, 1 head) and how far off it a point lies.
  auto along = [=](float x, float y) {
    return ((x - tailX) * dx + (y - tailY) * dy) / (length * length);
  };
  auto off = [=](float x, float y) {
    return std::abs((x - tailX) * dy - (y - tailY) * dx) / length;
  };
  const Shape trail = [=](float x, float y) {
    const float t = along(x, y);
    if (t < 0 || t > 1) return 1e3f;
    return off(x, y) - size * (0.15f + 0.85f * t);
  };
  image.Paint(
      trail,
      [=](float x, float y) { return Mix(Rgb(200, 60, 20), Rgb(255, 220, 120), along(x, y)); },
      0.8f);
  image.Paint(Circle(headX, headY, size * 2.2f), Rgb(255, 150, 60), 0.25f);
  image.Paint(Circle(headX, headY, size * 1.3f), Rgb(255, 200, 110), 0.6f);
  image.Paint(Circle(headX, headY, size * 0.8f), Rgb(255, 252, 230));
}
