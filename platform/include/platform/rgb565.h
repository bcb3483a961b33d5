// The device's RGB565 colours as a host's picture takes them, 8 bits a
// channel: each channel's top bits are repeated into its low bits, so white
// stays white and every backend shows what game-sim's screenshots hold.
#pragma once

#include <cstdint>

namespace platform {

struct Rgb888 {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

constexpr Rgb888 Widen565(uint16_t color) {
  const unsigned r = color >> 11, g = (color >> 5) & 0x3F, b = color & 0x1F;
  return {static_cast<uint8_t>(r << 3 | r >> 2), static_cast<uint8_t>(g << 2 | g >> 4),
          static_cast<uint8_t>(b << 3 | b >> 2)};
}

}  // namespace platform
