// The display memory as a picture file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace platform::sim {

// Writes width x height RGB565 pixels (rows top first) as an 8-bit RGB PNG,
// each channel widened by repeating its top bits. Fails with the reason.
Result WriteScreenshot(const std::string& file, const uint16_t* pixels, int width, int height);

}  // namespace platform::sim
