// The device's RGB565 pixels as a canvas takes them: red, green, blue (as
// platform/rgb565.h widens them) and an opaque alpha byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::web {

void ToRgba(const uint16_t* pixels, size_t count, uint8_t* rgba);

}  // namespace platform::web
