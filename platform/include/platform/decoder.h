// Image decoding as the core asks a backend for it: a whole PNG or JPEG file
// in, 32-bit pixels out. The core checks the file's structure first; a
// decoder only turns pixels it is given into pixels the device keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

enum class ImageType { Png, Jpeg };

struct DecodedImage {
  int width = 0;
  int height = 0;
  // Blue, green, red and an unused byte per pixel, rows top first, no padding.
  std::vector<uint32_t> pixels;
};

// SDL2_image's decoder, for the backends that run where it is installed.
// A failure, with the decoder's reason, when the bytes do not decode.
Result DecodeWithSdlImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image);
// stb_image's decoder, for the builds that have no SDL2_image (the web);
// same contract.
Result DecodeWithStbImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image);

}  // namespace platform
