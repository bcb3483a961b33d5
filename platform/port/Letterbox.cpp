#include "Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform::port {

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
  return {scale,         (areaWidth - width * scale) / 2, (areaHeight - height * scale) / 2,
          width,         height,
          width * scale, height * scale};
}

Letterbox Letterbox::Fill(int areaWidth, int areaHeight, int width, int height) {
  // Whichever side binds is filled; the other follows in proportion.
  int64_t shownWidth = areaWidth;
  int64_t shownHeight = static_cast<int64_t>(areaWidth) * height / width;
  if (shownHeight > areaHeight) {
    shownHeight = areaHeight;
    shownWidth = static_cast<int64_t>(areaHeight) * width / height;
  }
  if (shownWidth < width || shownHeight < height) return Fit(areaWidth, areaHeight, width, height);
  const int w = static_cast<int>(shownWidth), h = static_cast<int>(shownHeight);
  return {std::min(w / width, h / height), (areaWidth - w) / 2, (areaHeight - h) / 2, width, height,
          w, h};
}

namespace {

// From two display pixels a CSS pixel (a phone, a high-density screen), a
// device pixel one display pixel wider than its neighbour cannot be seen:
// the screen fills the area where a whole scale shows less than 90 % of its
// side (a phone held upright shows 960 of its 1170 pixels' width at 4x).
// On coarser pixels the uneven steps show, so a whole scale is kept unless
// it leaves most of the area empty: under 70 % of the side, half the area.
constexpr double kFinePixels = 2;
constexpr double kWellFilledFine = 0.9;
constexpr double kWellFilledCoarse = 0.7;

// The first of the shown pixels that belongs to a device pixel: the
// inverse of ToDevice's flooring.
int Start(int device, int shown, int count) {
  return static_cast<int>((static_cast<int64_t>(device) * shown + count - 1) / count);
}

}  // namespace

Letterbox Letterbox::Place(int areaWidth, int areaHeight, int width, int height,
                           double pixelRatio) {
  const Letterbox whole = Fit(areaWidth, areaHeight, width, height);
  const Letterbox filled = Fill(areaWidth, areaHeight, width, height);
  const double wellFilled = pixelRatio >= kFinePixels ? kWellFilledFine : kWellFilledCoarse;
  return whole.shownWidth < wellFilled * filled.shownWidth ? filled : whole;
}

int Letterbox::ColumnStart(int deviceX) const { return left + Start(deviceX, shownWidth, width); }

int Letterbox::RowStart(int deviceY) const { return top + Start(deviceY, shownHeight, height); }

bool Letterbox::Contains(int x, int y) const {
  return x >= left && x < left + shownWidth && y >= top && y < top + shownHeight;
}

// Each area pixel belongs to the device pixel its left (or top) edge lies in.
DevicePoint Letterbox::ToDevice(int x, int y) const {
  return {std::clamp(FloorDivide((x - left) * width, shownWidth), 0, width - 1),
          std::clamp(FloorDivide((y - top) * height, shownHeight), 0, height - 1)};
}

}  // namespace platform::port
