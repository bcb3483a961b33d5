/*
 * Widens RGB565 pixels into four bytes each, so rgba must have room for count * 4 bytes.
 */
#include "Rgba.h"

#include "platform/rgb565.h"

namespace platform::web {

void ToRgba(const uint16_t* pixels, size_t count, uint8_t* rgba) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    const Rgb888 c = Widen565(pixels[i]);
    rgba[0] = c.red;
    rgba[1] = c.green;
    rgba[2] = c.blue;
    rgba[3] = 0xFF;
  }
}

}  // namespace platform::web
