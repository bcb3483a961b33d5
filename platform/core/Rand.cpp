// The C library's rand and srand, as the game calls them, draw the device's
// numbers (LibcRandom.h) on every host: the linker takes these from the
// program before it looks in the host's C library.
#include <cstdlib>

#include "LibcRandom.h"

namespace {

platform::core::LibcRandom& Generator() {
  static platform::core::LibcRandom generator;
  return generator;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { Generator().Seed(seed); }

int rand() { return Generator().Next(); }

}  // extern "C"
