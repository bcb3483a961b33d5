// Surface drawing: the clipped blit, its row copier and the solid-colour
// primitives. Every operation clips against the whole target.
#include <algorithm>
#include <cstring>

#include "gfx/Surface.h"

void Surface::Blit(Surface& target, int32_t x, int32_t y) const {
  int32_t sx = 0;
  int32_t sy = 0;
  int32_t w = width;
  int32_t h = height;
  if (x < 0) {
    sx = -x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    sy = -y;
    h += y;
    y = 0;
  }
  if (x > target.width || y > target.height || w < 0 || h < 0) return;
  if (x + w > target.width) w = target.width - x;
  if (y + h > target.height) h = target.height - y;
  CopyBlock(target, sx, sy, w, h, x, y);
}

void Surface::BlitCentered(Surface& target, int32_t cx, int32_t cy) const {
  Blit(target, cx - (width >> 1), cy - (height >> 1));
}

// The one inner loop of all drawing: whole rows while there is no key, and
// an exact 16-bit compare per pixel while there is.
void Surface::CopyBlock(Surface& target, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                        int32_t dy) const {
  if (h < 1 || w < 1) return;
  const uint16_t* from = pixels + sy * width + sx;
  uint16_t* to = target.pixels + dy * target.width + dx;
  for (int32_t row = 0; row < h; ++row, from += width, to += target.width) {
    if (!hasColorKey) {
      std::memcpy(to, from, static_cast<size_t>(w) * sizeof(uint16_t));
      continue;
    }
    for (int32_t column = 0; column < w; ++column) {
      if (from[column] != colorKey) to[column] = from[column];
    }
  }
}

void Surface::Fill(uint16_t color) { std::fill(pixels, pixels + pixelCount, color); }

void Surface::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
  if (x2 < 0 || y2 < 0 || x1 > width || y1 > height) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  if (y1 > y2 || x1 > x2) return;
  for (int32_t y = y1; y <= y2; ++y) {
    std::fill(pixels + y * width + x1, pixels + y * width + x2 + 1, color);
  }
}

// The outline is walked only where it can be visible: the same pixels as
// testing each one, without a loop of billions for a huge rectangle.
void Surface::DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  auto set = [&](int32_t x, int32_t y) {
    if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = color;
  };
  for (int32_t x = std::max(x1, 0); x <= std::min(x2, width - 1); ++x) {
    set(x, y1);
    set(x, y2);
  }
  for (int32_t y = std::max(y1, 0); y <= std::min(y2, height - 1); ++y) {
    set(x1, y);
    set(x2, y);
  }
}
