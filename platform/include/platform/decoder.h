// Image decoding as the core asks a backend for it: a whole PNG or JPEG file
// in, 32-bit pixels out. The core checks the file's structure first; a
// decoder only turns pixels it is given into pixels the device keeps.
#pragma once

#include <cstddef>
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

// The pixels of a decoder that hands out bytes: red, green and blue first of
// `channels` bytes a pixel (a fourth, alpha, is dropped), rows top first.
inline DecodedImage PackedImage(int width, int height, const uint8_t* bytes, size_t channels) {
  DecodedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint32_t& pixel : image.pixels) {
    pixel = uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
    bytes += channels;
  }
  return image;
}

// SDL2_image's decoder, for the backends that run where it is installed.
// A failure, with the decoder's reason, when the bytes do not decode.
Result DecodeWithSdlImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image);
// stb_image's decoder, for the builds that have no SDL2_image (the web);
// same contract.
Result DecodeWithStbImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image);

}  // namespace platform
