// The portable row copiers and the choice among the sets.
#include "gfx/RowCopy.h"

#include <algorithm>
#include <cstring>

namespace {

// Four pixels at a time in a 64-bit word, with no branch on the pixels, for
// the processors (and the browser) this build has no vector copiers for.
// The target's lane is kept where the source equals the key.
void PortableKeyed(uint16_t* to, int32_t toStride, const uint16_t* from, int32_t fromStride,
                   int32_t w, int32_t h, uint16_t key) {
  constexpr uint64_t kLaneOnes = 0x0001000100010001u;
  constexpr uint64_t kLow15 = 0x7FFF * kLaneOnes;
  const uint64_t keys = key * kLaneOnes;
  for (int32_t row = 0; row < h; ++row, to += toStride, from += fromStride) {
    int32_t i = 0;
    for (; i + 4 <= w; i += 4) {
      uint64_t pixels;
      uint64_t under;
      std::memcpy(&pixels, from + i, sizeof pixels);
      std::memcpy(&under, to + i, sizeof under);
      // The top bit of a lane is set where the lane differs from the key;
      // the sum stays inside its lane.
      const uint64_t differ = (((pixels ^ keys) & kLow15) + kLow15) | (pixels ^ keys);
      const uint64_t drawn = ((differ & ~kLow15) >> 15) * 0xFFFF;
      under = (pixels & drawn) | (under & ~drawn);
      std::memcpy(to + i, &under, sizeof under);
    }
    for (; i < w; ++i) {
      if (from[i] != key) to[i] = from[i];
    }
  }
}

void PortableFill(uint16_t* to, int32_t stride, int32_t w, int32_t h, uint16_t color) {
  for (int32_t row = 0; row < h; ++row, to += stride) std::fill_n(to, w, color);
}

const RowCopier kPortableRows = {PortableKeyed, PortableFill};

}  // namespace

#if defined(__x86_64__)
// Defined each in its own file, built with its own instruction set; only
// the choice below may hand them out.
extern const RowCopier kSse2Rows;
extern const RowCopier kAvx2Rows;
extern const RowCopier kAvx512Rows;
#endif

const char* RowIsaName(RowIsa isa) {
  switch (isa) {
    case RowIsa::Sse2:
      return "SSE2";
    case RowIsa::Avx2:
      return "AVX2";
    case RowIsa::Avx512:
      return "AVX-512";
    case RowIsa::Portable:
      break;
  }
  return "portable";
}

const RowCopier* RowCopierFor(RowIsa isa) {
#if defined(__x86_64__)
  __builtin_cpu_init();  // harmless when done, needed if asked before main
#endif
  switch (isa) {
    case RowIsa::Portable:
      return &kPortableRows;
#if defined(__x86_64__)
    case RowIsa::Sse2:
      return &kSse2Rows;
    case RowIsa::Avx2:
      return __builtin_cpu_supports("avx2") ? &kAvx2Rows : nullptr;
    case RowIsa::Avx512:
      // The compiler may use the 256-bit forms of AVX-512 instructions too.
      return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") ? &kAvx512Rows
                                                                                      : nullptr;
#endif
    default:
      return nullptr;
  }
}

// The widest set is not the fastest. Over the whole game frame, AVX2's
// blends beat AVX-512's masked stores on an AMD EPYC (most sprites are
// narrower than 32 pixels, where a masked store costs more than a blend) and
// on an Intel Xeon (where 512-bit work also slows the core down). A timed
// trial at first use is no way out: the game's only clock counts whole
// milliseconds, and in the simulator it stands still until the loop sleeps.
RowIsa BestRowIsa() {
  for (RowIsa isa : {RowIsa::Avx2, RowIsa::Sse2}) {
    if (RowCopierFor(isa)) return isa;
  }
  return RowIsa::Portable;
}

const RowCopier* activeRowCopier = nullptr;

bool UseRowIsa(RowIsa isa) {
  const RowCopier* copier = RowCopierFor(isa);
  if (copier) activeRowCopier = copier;
  return copier != nullptr;
}

const RowCopier& ChooseRowCopier() {
  activeRowCopier = RowCopierFor(BestRowIsa());
  return *activeRowCopier;
}
