#include "Rgba.h"

namespace platform::web {

void ToRgba(const uint16_t* pixels, size_t count, uint8_t* rgba) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    unsigned c = pixels[i];
    unsigned r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
    rgba[0] = static_cast<uint8_t>(r << 3 | r >> 2);
    rgba[1] = static_cast<uint8_t>(g << 2 | g >> 4);
    rgba[2] = static_cast<uint8_t>(b << 3 | b >> 2);
    rgba[3] = 0xFF;
  }
}

}  // namespace platform::web
