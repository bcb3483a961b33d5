// The core's table of GDI bitmaps, shared by the GDI calls and the image
// decoder that hands out the bitmaps it decodes. The table itself is part of
// the device state, so a power-on clears it with everything else.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "device.h"

namespace platform::gdi {

struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  bool bottomUp = false;
  bool section = false;  // made by CreateDIBSection: its bits are the caller's to read
  bool stock = false;    // the 1 x 1 bitmap of every fresh context; never deleted
  HDC selectedInto = nullptr;
  std::vector<uint32_t> bits;

  uint32_t* Row(int64_t y) {
    int64_t memoryRow = bottomUp ? height - 1 - y : y;
    return bits.data() + memoryRow * width;
  }
};

struct Context {
  HGDIOBJ selected;
};

// Every object by its handle's number.
struct Table {
  std::map<uintptr_t, Bitmap> bitmaps;
  std::map<uintptr_t, Context> contexts;
  HGDIOBJ stockBitmap = nullptr;
};

// The largest bitmap the device makes, per side and in all: a lying image
// header or a nonsense section size never turns into a huge allocation. Our
// largest picture is 240 x 320 and our tallest strip 783 rows. A load holds
// two 32-bit copies and the 16-bit one at its peak, 10 bytes a pixel: at
// 3 Mpx the largest picture keeps game-sim under 64 MB resident.
constexpr int64_t kMaxSide = 4096;
constexpr int64_t kMaxPixels = 3 * 1024 * 1024;
bool SizeAllowed(int64_t width, int64_t height);

// A new 32-bit bitmap (blue, green, red, unused byte per pixel, rows of
// exactly width pixels), cleared to black. Rows run bottom-up in memory when
// bottomUp is set. Null when the size is not allowed.
HBITMAP NewBitmap(int64_t width, int64_t height, bool bottomUp, uint32_t** bits);

}  // namespace platform::gdi
