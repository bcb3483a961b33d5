#include "Letterbox.h"

#include <algorithm>

namespace platform::desktop {

namespace {

// Division rounding towards minus infinity, so that the pixels just left of
// (or above) the screen map to -1 and not to 0.
int FloorDivide(int value, int divisor) {
  int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int FittingScale(int areaWidth, int areaHeight, int width, int height) {
  return std::min(areaWidth / width, areaHeight / height);
}

}  // namespace

int ChooseScale(int areaWidth, int areaHeight, int width, int height) {
  return std::max(2, FittingScale(areaWidth, areaHeight, width, height));
}

Letterbox Letterbox::Fit(int areaWidth, int areaHeight, int width, int height) {
  int scale = std::max(1, FittingScale(areaWidth, areaHeight, width, height));
  return {scale, (areaWidth - width * scale) / 2, (areaHeight - height * scale) / 2, width,
          height};
}

bool Letterbox::Contains(int x, int y) const {
  return x >= left && x < left + width * scale && y >= top && y < top + height * scale;
}

DevicePoint Letterbox::ToDevice(int x, int y) const {
  return {std::clamp(FloorDivide(x - left, scale), 0, width - 1),
          std::clamp(FloorDivide(y - top, scale), 0, height - 1)};
}

}  // namespace platform::desktop
