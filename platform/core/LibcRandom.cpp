#include "LibcRandom.h"

namespace platform::core {

// The words start as a Lehmer sequence (16807 modulo 2^31 - 1, by Schrage's
// method on signed words, as the seed is taken as one), then the first 310
// outputs are thrown away.
void LibcRandom::Seed(uint32_t seed) {
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  state[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < kWords; ++i) {
    int32_t high = word / 127773;
    int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    if (word < 0) word += 2147483647;
    state[i] = static_cast<uint32_t>(word);
  }
  front = kSeparation;
  rear = 0;
  for (int i = 0; i < 10 * kWords; ++i) Next();
}

int LibcRandom::Next() {
  state[front] += state[rear];
  int result = static_cast<int>(state[front] >> 1);
  front = (front + 1) % kWords;
  rear = (rear + 1) % kWords;
  return result;
}

}  // namespace platform::core
