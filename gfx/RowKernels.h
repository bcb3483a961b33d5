// Row loops written once over a vector type, for the x86-64 row copiers.
// Each source that includes this header compiles it with its own
// instruction-set flags, so everything here has internal linkage: a copy
// built for a wider set must never stand in for a narrower one.
#pragma once

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Each vector type reads a vector's worth of a keyed row in Prepare and
// writes it in Finish, so that a row can read its last vector before it
// writes any other.

// Keyed copying by blending: where the source equals the key the target's
// own pixel is kept, and the whole vector is written back.
template <class Self>
struct Blending {
  template <class Vector>
  static Vector Prepare(const uint16_t* to, const uint16_t* from, Vector keys) {
    return Self::Keep(keys, Self::Load(to), Self::Load(from));
  }
  template <class Vector>
  static void Finish(uint16_t* to, Vector kept, Vector) {
    Self::Store(to, kept);
  }
};

__m128i SplatXmm(uint16_t value) { return _mm_set1_epi16(static_cast<short>(value)); }

__m128i KeepXmm(__m128i keys, __m128i to, __m128i from) {
  const __m128i keyed = _mm_cmpeq_epi16(from, keys);
  return _mm_or_si128(_mm_and_si128(keyed, to), _mm_andnot_si128(keyed, from));
}

// The lanes of two vectors that are equal on all 16 bits, and of two such
// answers where both are; whether every lane of an answer is.
__m128i EqualXmm(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
__m128i BothXmm(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
bool AllXmm(__m128i equal) { return _mm_movemask_epi8(equal) == 0xFFFF; }

// 8, 4 or 2 pixels in an xmm register.
struct Lanes8 : Blending<Lanes8> {
  using Vector = __m128i;
  static constexpr int32_t kLanes = 8;
  static constexpr auto Splat = SplatXmm;
  static constexpr auto Keep = KeepXmm;
  static constexpr auto Equal = EqualXmm;
  static constexpr auto Both = BothXmm;
  static constexpr auto All = AllXmm;
  static Vector Load(const uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
  }
  static void Store(uint16_t* p, Vector v) { _mm_storeu_si128(reinterpret_cast<Vector*>(p), v); }
};

struct Lanes4 : Blending<Lanes4> {
  using Vector = __m128i;
  static constexpr int32_t kLanes = 4;
  static constexpr auto Splat = SplatXmm;
  static constexpr auto Keep = KeepXmm;
  static Vector Load(const uint16_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const Vector*>(p));
  }
  static void Store(uint16_t* p, Vector v) { _mm_storel_epi64(reinterpret_cast<Vector*>(p), v); }
};

struct Lanes2 : Blending<Lanes2> {
  using Vector = __m128i;
  static constexpr int32_t kLanes = 2;
  static constexpr auto Splat = SplatXmm;
  static constexpr auto Keep = KeepXmm;
  static Vector Load(const uint16_t* p) {
    int32_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return _mm_cvtsi32_si128(bits);
  }
  static void Store(uint16_t* p, Vector v) {
    const int32_t bits = _mm_cvtsi128_si32(v);
    std::memcpy(p, &bits, sizeof bits);
  }
};

#if defined(__AVX2__)
// 16 pixels in a ymm register.
struct Lanes16 : Blending<Lanes16> {
  using Vector = __m256i;
  static constexpr int32_t kLanes = 16;
  static Vector Splat(uint16_t value) { return _mm256_set1_epi16(static_cast<short>(value)); }
  static Vector Keep(Vector keys, Vector to, Vector from) {
    return _mm256_blendv_epi8(from, to, _mm256_cmpeq_epi16(from, keys));
  }
  static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi16(a, b); }
  static Vector Both(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static bool All(Vector equal) { return _mm256_movemask_epi8(equal) == -1; }
  static Vector Load(const uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p));
  }
  static void Store(uint16_t* p, Vector v) { _mm256_storeu_si256(reinterpret_cast<Vector*>(p), v); }
};
#endif

#if defined(__AVX512BW__) && defined(__AVX512VL__)
// Keyed copying by a masked store of just the pixels that are not the key:
// the target is never read. 16 or 8 pixels.
struct Masked16 : Lanes16 {
  static Vector Prepare(const uint16_t*, const uint16_t* from, Vector) { return Load(from); }
  static void Finish(uint16_t* to, Vector pixels, Vector keys) {
    _mm256_mask_storeu_epi16(to, _mm256_cmpneq_epi16_mask(pixels, keys), pixels);
  }
};

struct Masked8 : Lanes8 {
  static Vector Prepare(const uint16_t*, const uint16_t* from, Vector) { return Load(from); }
  static void Finish(uint16_t* to, Vector pixels, Vector keys) {
    _mm_mask_storeu_epi16(to, _mm_cmpneq_epi16_mask(pixels, keys), pixels);
  }
};
#endif

// A row of at least one vector, in whole vectors and one more that ends on
// the row's last pixel, overlapping pixels the others write; its result for
// those is the same. It is read before anything in the row is written: read
// back from a store still in flight, the overlap would stall the processor.
template <class V>
void KeyedRow(uint16_t* to, const uint16_t* from, int32_t w, typename V::Vector keys) {
  const int32_t last = w - V::kLanes;
  const typename V::Vector lastPart = V::Prepare(to + last, from + last, keys);
  for (int32_t i = 0; i < last; i += V::kLanes) {
    V::Finish(to + i, V::Prepare(to + i, from + i, keys), keys);
  }
  V::Finish(to + last, lastPart, keys);
}

// Whether a row of at least one vector is the key throughout; read from the
// source alone.
template <class V>
bool KeyOnly(const uint16_t* from, int32_t w, typename V::Vector keys) {
  typename V::Vector keyed = V::Equal(V::Load(from + w - V::kLanes), keys);
  for (int32_t i = 0; i + V::kLanes < w; i += V::kLanes) {
    keyed = V::Both(keyed, V::Equal(V::Load(from + i), keys));
  }
  return V::All(keyed);
}

template <class V>
void FillRow(uint16_t* to, int32_t w, typename V::Vector colors) {
  int32_t i = 0;
  for (; i + 4 * V::kLanes <= w; i += 4 * V::kLanes) {
    V::Store(to + i, colors);
    V::Store(to + i + V::kLanes, colors);
    V::Store(to + i + 2 * V::kLanes, colors);
    V::Store(to + i + 3 * V::kLanes, colors);
  }
  for (; i + V::kLanes <= w; i += V::kLanes) V::Store(to + i, colors);
  if (i < w) V::Store(to + w - V::kLanes, colors);
}

// Every row of a block with the widest vector its width fills, down to
// single pixels; the choice is made once per block.
template <class V, class... Narrower>
void KeyedBlock(uint16_t* to, int32_t toStride, const uint16_t* from, int32_t fromStride, int32_t w,
                int32_t h, uint16_t key) {
  if (w >= V::kLanes) {
    const typename V::Vector keys = V::Splat(key);
    if constexpr (V::kLanes >= 8) {
      // A sprite's box has rows of nothing but key above and below its
      // shape (four in ten of the asteroids' and explosions' rows), which
      // leave the target alone. Reading them from the source costs less than
      // blending them, and nothing is remembered, so a change to the
      // pixels is seen at the next blit.
      for (; h > 0 && KeyOnly<V>(from, w, keys); --h) {
        to += toStride;
        from += fromStride;
      }
      while (h > 0 && KeyOnly<V>(from + static_cast<ptrdiff_t>(h - 1) * fromStride, w, keys)) --h;
    }
    for (int32_t row = 0; row < h; ++row, to += toStride, from += fromStride) {
      KeyedRow<V>(to, from, w, keys);
    }
  } else if constexpr (sizeof...(Narrower) > 0) {
    KeyedBlock<Narrower...>(to, toStride, from, fromStride, w, h, key);
  } else if (w == 1) {
    for (int32_t row = 0; row < h; ++row, to += toStride, from += fromStride) {
      if (*from != key) *to = *from;
    }
  }
}

template <class V, class... Narrower>
void FillBlock(uint16_t* to, int32_t stride, int32_t w, int32_t h, uint16_t color) {
  if (w >= V::kLanes) {
    const typename V::Vector colors = V::Splat(color);
    for (int32_t row = 0; row < h; ++row, to += stride) FillRow<V>(to, w, colors);
  } else if constexpr (sizeof...(Narrower) > 0) {
    FillBlock<Narrower...>(to, stride, w, h, color);
  } else if (w == 1) {
    for (int32_t row = 0; row < h; ++row, to += stride) *to = color;
  }
}

}  // namespace

#endif
