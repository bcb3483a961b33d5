// Seeded randomness for the generator: every picture comes out the same on
// every run and every machine.
#pragma once

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [0, 1).
  float Unit();
  // Uniform in [low, high).
  float Range(float low, float high);
  // Uniform in [0, count).
  int Below(int count);

 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1], the same for the same seed and point.
float ValueNoise(uint32_t seed, float x, float y, float z = 0);
// Several octaves of value noise, each twice as fine and half as strong.
float Fractal(uint32_t seed, float x, float y, float z, int octaves);
// Distance from the point to the nearest and second-nearest of a field of
// scattered cell points (a cellular pattern); cells are one unit apart.
void Cells(uint32_t seed, float x, float y, float& nearest, float& second);
