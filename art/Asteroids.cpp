// Asteroids: lumpy cratered rocks, ray-cast in 3D and turned once round a
// tilted axis over their strip, so that they tumble as they fall.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Makers.h"
#include "art/Noise.h"
#include "art/Strip.h"

namespace {

struct Vec3 {
  float x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalize(Vec3 a) { return a * (1 / Length(a)); }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A turn round a unit axis (Rodrigues' formula), its sine and cosine taken once.
class Turn {
 public:
  Turn(Vec3 axis, float angle)
      : axis_(Normalize(axis)), cos_(std::cos(angle)), sin_(std::sin(angle)) {}
  Vec3 operator()(Vec3 v) const {
    return v * cos_ + Cross(axis_, v) * sin_ + axis_ * (Dot(axis_, v) * (1 - cos_));
  }

 private:
  Vec3 axis_;
  float cos_;
  float sin_;
};

Vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1, 1);
  const float a = random.Range(0, 2 * kPi);
  const float r = std::sqrt(1 - z * z);
  return {r * std::cos(a), r * std::sin(a), z};
}

struct RockKind {
  uint32_t seed;
  Color light;   // the rock's colour in its pale patches
  Color dark;    // and in its dark ones
  Vec3 stretch;  // the body's half-axes before the lumps
  int craters;
  Vec3 spinAxis;  // in screen space: x right, y down, z towards the viewer
};

const RockKind kKinds[] = {
    {11, Rgb(158, 140, 118), Rgb(104, 90, 78), {1.0f, 0.85f, 0.75f}, 7, {0.3f, 1.0f, 0.4f}},
    {23, Rgb(182, 108, 72), Rgb(116, 66, 50), {1.0f, 0.62f, 0.7f}, 4, {1.0f, 0.4f, 0.3f}},
    {37, Rgb(132, 128, 136), Rgb(70, 72, 82), {1.0f, 0.8f, 0.7f}, 10, {0.2f, 0.6f, 1.0f}},
    {41, Rgb(190, 210, 226), Rgb(118, 140, 168), {1.0f, 0.9f, 0.8f}, 3, {0.7f, 0.7f, 0.1f}},
};

struct Lump {
  Vec3 centre;
  float weight;
  float width;
};

struct Crater {
  Vec3 centre;
  float size;   // chord radius on the unit sphere
  float depth;  // relative to the body's radius
};

// The rock as a radius for every direction from its centre.
class Rock {
 public:
  Rock(const RockKind& kind, float radius) : kind_(kind) {
    Random random(kind.seed);
    for (int i = 0; i < 8; ++i)
      lumps_.push_back(
          {RandomDirection(random), random.Range(-0.2f, 0.28f), random.Range(0.12f, 0.45f)});
    for (int i = 0; i < kind.craters; ++i)
      craters_.push_back(
          {RandomDirection(random), random.Range(0.25f, 0.6f), random.Range(0.07f, 0.14f)});
    // Scale the rock so that its farthest point just fits the frame.
    float farthest = 0;
    Random probe(kind.seed + 1);
    for (int i = 0; i < 3000; ++i) farthest = std::max(farthest, Shape(RandomDirection(probe)));
    scale_ = radius / (farthest * 1.03f);
  }

  float Radius(Vec3 direction) const { return scale_ * Shape(direction); }

  Color Albedo(Vec3 direction) const {
    const Vec3 p = direction * 2.5f;
    float t = Fractal(kind_.seed, p.x + 7, p.y + 3, p.z + 11, 3);
    float floor = 0;
    for (const Crater& c : craters_)
      floor = std::max(floor, 1 - Chord(direction, c.centre) / c.size);
    return Mix(kind_.dark, kind_.light, SmoothStep(0.3f, 0.7f, t)) * (1 - 0.35f * floor);
  }

 private:
  static float Chord(Vec3 a, Vec3 b) { return std::sqrt(std::max(0.0f, 2 - 2 * Dot(a, b))); }

  // The unscaled radius: a stretched body, lumps, grain, bowl craters with rims.
  float Shape(Vec3 d) const {
    const Vec3& s = kind_.stretch;
    float r =
        1 / std::sqrt(d.x * d.x / (s.x * s.x) + d.y * d.y / (s.y * s.y) + d.z * d.z / (s.z * s.z));
    float lumps = 1;
    for (const Lump& l : lumps_) lumps += l.weight * std::exp((Dot(d, l.centre) - 1) / l.width);
    r *= lumps;
    r *= 1 + 0.05f * (ValueNoise(kind_.seed + 5, d.x * 4 + 9, d.y * 4 + 9, d.z * 4 + 9) - 0.5f);
    for (const Crater& c : craters_) {
      const float q = Chord(d, c.centre) / c.size;
      if (q < 1) r -= c.depth * (1 - q * q);
      if (q < 1.7f) r += c.depth * 0.45f * std::exp(-(q - 1) * (q - 1) / 0.05f);
    }
    return r;
  }

  const RockKind& kind_;
  std::vector<Lump> lumps_;
  std::vector<Crater> craters_;
  float scale_ = 1;
};

// One frame of the rock turned by the angle, 3 x 3 samples a pixel.
Image RenderRock(const Rock& rock, const RockKind& kind, int size, float angle) {
  // The body is turned back by the angle to be looked up.
  const Turn back(kind.spinAxis, -angle);
  const Vec3 light = Normalize({-0.6f, -0.7f, 0.6f});
  const Vec3 earthShine = Normalize({0.1f, 1.0f, 0.3f});
  const float reach = size / 2.0f;
  // How far outside the rock a point of screen space lies (negative inside).
  auto field = [&](Vec3 p) {
    const Vec3 q = back(p);
    const float length = Length(q);
    return length < 1e-4f ? -1.0f : length - rock.Radius(q * (1 / length));
  };
  Image frame(size, size);
  constexpr int kSamples = 3;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Color sum;
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = x + (sx + 0.5f) / kSamples - reach;
          const float v = y + (sy + 0.5f) / kSamples - reach;
          if (u * u + v * v >= reach * reach) continue;
          // March from the front towards the back in steps no longer than the
          // way to the surface, then close in on it.
          float z = std::sqrt(reach * reach - u * u - v * v), outside = z;
          for (float d = field({u, v, z}); d > 0 && z > -reach; d = field({u, v, z})) {
            outside = z;
            z -= std::max(0.3f, 0.6f * d);
          }
          if (z <= -reach) continue;
          float inside = z;
          for (int i = 0; i < 6; ++i) {
            const float mid = (outside + inside) / 2;
            (field({u, v, mid}) > 0 ? outside : inside) = mid;
          }
          const Vec3 p = {u, v, inside};
          const float h = 0.25f;
          const Vec3 normal = Normalize({field(p + Vec3{h, 0, 0}) - field(p - Vec3{h, 0, 0}),
                                         field(p + Vec3{0, h, 0}) - field(p - Vec3{0, h, 0}),
                                         field(p + Vec3{0, 0, h}) - field(p - Vec3{0, 0, h})});
          const Color albedo = rock.Albedo(Normalize(back(p)));
          const float sun = std::max(0.0f, Dot(normal, light));
          const float shine = std::max(0.0f, Dot(normal, earthShine));
          sum = sum + albedo * (0.1f + 1.05f * sun) + albedo * Rgb(70, 110, 190) * (0.35f * shine);
          ++hits;
        }
      }
      if (hits > 0)
        frame.Set(x, y, sum * (1.0f / hits), static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
  return frame.Keyed(Rgb(0, 0, 0));
}

}  // namespace

Image MakeAsteroidStrip(int kind) {
  const artwork::Strip& strip = artwork::kAsteroidStrips[kind];
  const Rock rock(kKinds[kind], strip.width / 2.0f - 0.5f);
  std::vector<Image> frames;
  for (int i = 0; i < strip.frames; ++i)
    frames.push_back(RenderRock(rock, kKinds[kind], strip.width, 2 * kPi * i / strip.frames));
  return FrameStrip(frames, Rgb(0, 0, 0));
}
