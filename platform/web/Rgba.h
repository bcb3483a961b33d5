// The device's RGB565 pixels as a canvas takes them: red, green, blue and an
// opaque alpha byte. Each channel's top bits are repeated into its low bits,
// so white stays white and the page shows what game-sim's screenshots hold.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::web {

void ToRgba(const uint16_t* pixels, size_t count, uint8_t* rgba);

}  // namespace platform::web
