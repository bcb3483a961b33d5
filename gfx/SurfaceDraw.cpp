// Surface drawing: the clipped blit, its row copier and the solid-colour
// primitives. Every operation clips against the whole target.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/RowCopy.h"
#include "gfx/Surface.h"

namespace {

// The one inner loop of all drawing, shared by Blit and CopyBlock and inlined
// into Blit: a small sprite costs little more than its rows. With a key, the
// active row copier compares every pixel with it on all 16 bits. Without
// one, rows are block copies, and rows that are whole rows of both surfaces
// are one block.
inline void CopyRows(const Surface& source, Surface& target, int32_t sx, int32_t sy, int32_t w,
                     int32_t h, int32_t dx, int32_t dy) {
  if (h < 1 || w < 1) return;
  const uint16_t* from = source.pixels + static_cast<ptrdiff_t>(sy) * source.width + sx;
  uint16_t* to = target.pixels + static_cast<ptrdiff_t>(dy) * target.width + dx;
  if (source.hasColorKey) {
    ActiveRowCopier().keyed(to, target.width, from, source.width, w, h, source.colorKey);
  } else if (w == source.width && w == target.width) {
    std::memcpy(to, from, static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint16_t));
  } else {
    for (int32_t row = 0; row < h; ++row, from += source.width, to += target.width) {
      std::memcpy(to, from, static_cast<size_t>(w) * sizeof(uint16_t));
    }
  }
}

}  // namespace

// The clip runs in 64 bits: negating the most negative position, or adding
// a width to a position near the largest, must not overflow.
void Surface::Blit(Surface& target, int32_t x, int32_t y) const {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + width, target.width);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, target.height);
  if (right <= left || bottom <= top) return;
  // Every value now lies between 0 and a size of one of the two surfaces.
  CopyRows(*this, target, static_cast<int32_t>(left - x), static_cast<int32_t>(top - y),
           static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top),
           static_cast<int32_t>(left), static_cast<int32_t>(top));
}

// A corner that would lie below the most negative position is off the
// target either way, so it stops there instead of wrapping round.
void Surface::BlitCentered(Surface& target, int32_t cx, int32_t cy) const {
  auto corner = [](int32_t centre, int32_t size) {
    return static_cast<int32_t>(std::max<int64_t>(int64_t{centre} - (size >> 1), INT32_MIN));
  };
  Blit(target, corner(cx, width), corner(cy, height));
}

void Surface::CopyBlock(Surface& target, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                        int32_t dy) const {
  CopyRows(*this, target, sx, sy, w, h, dx, dy);
}

void Surface::Fill(uint16_t color) { ActiveRowCopier().fill(pixels, 0, pixelCount, 1, color); }

void Surface::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
  if (x2 < 0 || y2 < 0 || x1 > width || y1 > height) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  if (y1 > y2 || x1 > x2) return;
  uint16_t* corner = pixels + static_cast<ptrdiff_t>(y1) * width + x1;
  const int32_t w = x2 - x1 + 1;
  const int32_t h = y2 - y1 + 1;
  // Whole rows are one run.
  if (w == width) {
    ActiveRowCopier().fill(corner, 0, w * h, 1, color);
  } else {
    ActiveRowCopier().fill(corner, width, w, h, color);
  }
}

// Four clipped one-pixel-wide fills: exactly the visible pixels of the
// outline, each side one run, and no loop of billions for a huge rectangle.
void Surface::DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  FillRect(x1, y1, x2, y1, color);
  FillRect(x1, y2, x2, y2, color);
  FillRect(x1, y1, x1, y2, color);
  FillRect(x2, y1, x2, y2, color);
}
