// The AVX-512 (BW) row copiers; built with AVX-512 enabled for this file
// alone and used only where the processor reports it. Blocks at least 32
// pixels wide are done in vectors of 32 pixels as far as they reach, each
// written with a masked store of just the pixels that are not the key; the
// narrower rest of every row goes to the AVX2 loops, which this file's flags
// include. Narrower blocks never touch a 512-bit register: measured, merely
// setting one up costs more than such a block takes with AVX2 alone.
#include "gfx/RowCopy.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "gfx/RowKernels.h"

namespace {

constexpr int32_t kLanes = 32;

void KeyedZmm(uint16_t* to, int32_t toStride, const uint16_t* from, int32_t fromStride, int32_t w,
              int32_t h, uint16_t key) {
  const int32_t whole = w / kLanes * kLanes;
  if (whole > 0) {
    const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
    uint16_t* toRow = to;
    const uint16_t* fromRow = from;
    for (int32_t row = 0; row < h; ++row, toRow += toStride, fromRow += fromStride) {
      for (int32_t i = 0; i < whole; i += kLanes) {
        const __m512i pixels = _mm512_loadu_si512(fromRow + i);
        _mm512_mask_storeu_epi16(toRow + i, _mm512_cmpneq_epi16_mask(pixels, keys), pixels);
      }
    }
  }
  KeyedBlock<Masked16, Masked8, Lanes4, Lanes2>(to + whole, toStride, from + whole, fromStride,
                                                w - whole, h, key);
}

// Fills need no reads, so the last part of a row is a masked store.
void FillZmm(uint16_t* to, int32_t stride, int32_t w, int32_t h, uint16_t color) {
  if (w < kLanes) {
    FillBlock<Lanes16, Lanes8, Lanes4, Lanes2>(to, stride, w, h, color);
    return;
  }
  const __m512i colors = _mm512_set1_epi16(static_cast<short>(color));
  const int32_t whole = w / kLanes * kLanes;
  const __mmask32 tail = (1u << (w - whole)) - 1u;
  for (int32_t row = 0; row < h; ++row, to += stride) {
    int32_t i = 0;
    for (; i + 4 * kLanes <= whole; i += 4 * kLanes) {
      _mm512_storeu_si512(to + i, colors);
      _mm512_storeu_si512(to + i + kLanes, colors);
      _mm512_storeu_si512(to + i + 2 * kLanes, colors);
      _mm512_storeu_si512(to + i + 3 * kLanes, colors);
    }
    for (; i < whole; i += kLanes) _mm512_storeu_si512(to + i, colors);
    if (tail) _mm512_mask_storeu_epi16(to + whole, tail, colors);
  }
}

}  // namespace

extern const RowCopier kAvx512Rows = {KeyedZmm, FillZmm};

#endif
