// Surface data model: sharing, creation, release, the colour key, the pixel
// read and the colour packing.
#include "gfx/Surface.h"

#include <algorithm>

uint16_t MakeColor(int red, int green, int blue) {
  return static_cast<uint16_t>((red & 0xF8) << 8 | (green & 0xFC) << 3 | (blue & 0xF8) >> 3);
}

Surface::Surface()
    : refCount(nullptr),
      width(0),
      height(0),
      pixelCount(0),
      pixels(nullptr),
      colorKey(0),
      hasColorKey(false) {}

Surface::Surface(const Surface& other) : Surface() { Assign(other); }

Surface& Surface::operator=(const Surface& other) {
  Assign(other);
  return *this;
}

Surface::~Surface() { Release(); }

bool Surface::Assign(const Surface& other) {
  // Releasing first would free the very buffer a self-assignment is to keep.
  if (&other == this) return true;
  Release();
  hasColorKey = other.hasColorKey;
  colorKey = other.colorKey;
  width = other.width;
  height = other.height;
  pixelCount = other.pixelCount;
  pixels = other.pixels;
  refCount = other.refCount;
  if (refCount) ++*refCount;
  return true;
}

bool Surface::Create(int32_t newWidth, int32_t newHeight) {
  Release();
  refCount = new uint32_t(1);
  // A negative size would be a negative allocation; it makes an empty picture.
  width = std::max(newWidth, 0);
  height = std::max(newHeight, 0);
  pixelCount = width * height;
  hasColorKey = false;
  pixels = new uint16_t[pixelCount]();
  return true;
}

void Surface::Release() {
  if (refCount && --*refCount == 0) {
    delete[] pixels;
    delete refCount;
  }
  refCount = nullptr;
  pixels = nullptr;
  width = 0;
  height = 0;
  pixelCount = 0;
}

void Surface::SetColorKey(uint16_t color) {
  colorKey = color;
  hasColorKey = true;
}

uint16_t Surface::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) return 0;
  return pixels[y * width + x];
}
