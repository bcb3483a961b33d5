// The core's table of GDI bitmaps, shared by the GDI calls and the image
// decoder that hands out the bitmaps it decodes.
#pragma once

#include <cstdint>

#include "device.h"

namespace platform::gdi {

// The largest bitmap the device makes, per side and in all: a lying image
// header or a nonsense section size never turns into a huge allocation.
constexpr int64_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = 16 * 1024 * 1024;
bool SizeAllowed(int64_t width, int64_t height);

// A new 32-bit bitmap (blue, green, red, unused byte per pixel, rows of
// exactly width pixels), cleared to black. Rows run bottom-up in memory when
// bottomUp is set. Null when the size is not allowed.
HBITMAP NewBitmap(int64_t width, int64_t height, bool bottomUp, uint32_t** bits);

}  // namespace platform::gdi
