/*
 * Finds the generated artwork by the executables' folder, loads it through Surface and turns its
 * 16-bit pixels into numbers a test can compare. A file name becomes a host path, then a device
 * path, before the load. The pixel measures take rectangles whose right and bottom edges belong to
 * them.
 */
#include "ArtFiles.h"

#include <algorithm>
#include <cmath>

#include "platform/core.h"

namespace arttest {

std::string HostPath(const std::string& file) { return std::string(SKYFALL_BIN_DIR) + "/" + file; }

std::wstring DevicePath(const std::string& file) { return platform::ToDevicePath(HostPath(file)); }

bool Load(Surface& surface, const std::string& file) {
  return surface.Load(DevicePath(file).c_str());
}

namespace {

void Channels(uint16_t c, int& r, int& g, int& b) {
  r = (c >> 11) << 3;
  g = ((c >> 5) & 0x3F) << 2;
  b = (c & 0x1F) << 3;
}

}  // namespace

// Green weighs most. Magenta, 0xF81F, unpacks to 248, 0, 248 and gives (496 + 0 + 248) / 8 = 93.
int Luminance(uint16_t color) {
  int r, g, b;
  Channels(color, r, g, b);
  return (2 * r + 5 * g + b) / 8;
}

int CountOther(const Surface& surface, const artwork::Rect& area, uint16_t color) {
  int count = 0;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) count += surface.GetPixel(x, y) != color;
  return count;
}

Mean MeanColor(const Surface& surface, const artwork::Rect& area) {
  Mean sum = {0, 0, 0};
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      int r, g, b;
      Channels(surface.GetPixel(x, y), r, g, b);
      sum.r += r;
      sum.g += g;
      sum.b += b;
    }
  }
  const double n = static_cast<double>(area.Width()) * area.Height();
  return {sum.r / n, sum.g / n, sum.b / n};
}

double Distance(const Mean& a, const Mean& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace arttest
