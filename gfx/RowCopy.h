// The row loops under every blit and fill, one set per instruction set:
// portable code everywhere, SSE2, AVX2 and AVX-512 on x86-64. Drawing uses
// the fastest set the processor has, which is not always the widest; tests
// and benchmarks may force another.
#pragma once

#include <cstdint>

enum class RowIsa { Portable, Sse2, Avx2, Avx512 };

// Each operation works on a block of rows, so that a sprite costs one call
// and one choice of loop, not one per row; a stride is the distance from one
// row to the next, in pixels.
struct RowCopier {
  // Copies h rows of w pixels, leaving out those equal to key on all 16 bits.
  void (*keyed)(uint16_t* to, int32_t toStride, const uint16_t* from, int32_t fromStride, int32_t w,
                int32_t h, uint16_t key);
  // Sets h rows of w pixels to color.
  void (*fill)(uint16_t* to, int32_t stride, int32_t w, int32_t h, uint16_t color);
};

const char* RowIsaName(RowIsa isa);
// Null when this build or this processor lacks the set.
const RowCopier* RowCopierFor(RowIsa isa);
RowIsa BestRowIsa();
// Makes drawing use the given set; false, and nothing changes, where it is
// not available.
bool UseRowIsa(RowIsa isa);

// Read inline on every blit; set on first use rather than at static
// initialisation, so that drawing from another file's initialiser finds it.
extern const RowCopier* activeRowCopier;
const RowCopier& ChooseRowCopier();
inline const RowCopier& ActiveRowCopier() {
  return activeRowCopier ? *activeRowCopier : ChooseRowCopier();
}
