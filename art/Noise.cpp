/*
 * Random draws a sequence from a state that every call advances, so an extra draw changes all the
 * values after it. The noise functions keep no state: they hash a seed with whole-number
 * coordinates, so a point's value does not depend on which points were asked for before.
 * ValueNoise blends the hashes at the corners around a point, Fractal sums it at rising
 * frequencies, and Cells uses the hashes to place one point in each unit square.
 */
#include "art/Noise.h"

#include <cmath>

uint64_t Random::Next() {
  // splitmix64: small, fast and well mixed.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the quotient cannot round up to 1.
float Random::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

float Random::Range(float low, float high) { return low + (high - low) * Unit(); }

// The count must be above zero, as it is the divisor.
int Random::Below(int count) { return static_cast<int>(Next() % static_cast<uint64_t>(count)); }

namespace {

uint32_t Hash(uint32_t seed, int32_t x, int32_t y, int32_t z) {
  uint32_t h = seed * 0x27D4EB2Du;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  // Rotating between the coordinates makes their order count, beyond the different multipliers.
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h << 11) | (h >> 21);
  h ^= static_cast<uint32_t>(z) * 0x165667B1u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float HashUnit(uint32_t seed, int32_t x, int32_t y, int32_t z) {
  return static_cast<float>(Hash(seed, x, y, z) >> 8) / static_cast<float>(1 << 24);
}

float Fade(float t) { return t * t * (3 - 2 * t); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float ValueNoise(uint32_t seed, float x, float y, float z) {
  // Floor, unlike a plain cast, rounds down below zero too: -0.25 falls in cell -1 with an offset
  // of 0.75.
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  // The fade is flat at both ends, which hides creases where cells meet.
  const float tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
  float layer[2];
  for (int dz = 0; dz < 2; ++dz) {
    float top = Lerp(HashUnit(seed, ix, iy, iz + dz), HashUnit(seed, ix + 1, iy, iz + dz), tx);
    float bottom =
        Lerp(HashUnit(seed, ix, iy + 1, iz + dz), HashUnit(seed, ix + 1, iy + 1, iz + dz), tx);
    layer[dz] = Lerp(top, bottom, ty);
  }
  return Lerp(layer[0], layer[1], tz);
}

float Fractal(uint32_t seed, float x, float y, float z, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed, so the layers do not repeat one pattern at different scales.
    sum += ValueNoise(seed + static_cast<uint32_t>(i) * 101u, x, y, z) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
    z *= 2;
  }
  return sum / total;
}

void Cells(uint32_t seed, float x, float y, float& nearest, float& second) {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  nearest = second = 1e9f;
  // A neighbouring square's point can lie closer than the one in the point's own square, so all
  // nine are measured.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      float px = cx + HashUnit(seed, cx, cy, 1);
      float py = cy + HashUnit(seed, cx, cy, 2);
      float d = std::hypot(px - x, py - y);
      if (d < nearest) {
        second = nearest;
        nearest = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
}
