// The page's game draws the native builds' random numbers (LibcRandom.h):
// these stand in for the web C library's rand and srand, which the linker
// takes from here before it looks in that library.
#include <cstdlib>

#include "LibcRandom.h"

namespace {

platform::web::LibcRandom& Generator() {
  static platform::web::LibcRandom generator;
  return generator;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { Generator().Seed(seed); }

int rand() { return Generator().Next(); }

}  // extern "C"
