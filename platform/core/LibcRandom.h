// The game's rand(): glibc's additive feedback generator (its random() with
// 31 words of state, every output the word shifted right by one). Every
// other C library (the web's, Windows', musl) draws other numbers from the
// same seed, so a game built on one of them would place its asteroids
// elsewhere and no run, golden or replayed, would repeat across hosts; every
// build draws these instead (Rand.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace platform::core {

class LibcRandom {
 public:
  explicit LibcRandom(uint32_t seed = 1) { Seed(seed); }

  void Seed(uint32_t seed);
  // 0 to 2^31 - 1.
  int Next();

 private:
  static constexpr int kWords = 31;
  static constexpr int kSeparation = 3;

  std::array<uint32_t, kWords> state{};
  int front = kSeparation;
  int rear = 0;
};

}  // namespace platform::core
