// PNG and JPEG through stb_image, for builds without SDL2_image (the web).
// Only the two formats the game reads are compiled in, and stb never opens a
// file itself: the core hands it bytes it has already checked.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <limits>
#include <memory>

#include "platform/decoder.h"

namespace platform {

Result DecodeWithStbImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image) {
  (void)type;  // stb tells the formats apart by their signatures
  if (file.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return Result::Failure("file too large");
  }
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgb(
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                            &channels, 3),
      stbi_image_free);
  if (!rgb) return Result::Failure(stbi_failure_reason());
  image = PackedImage(width, height, rgb.get(), 3);
  return {};
}

}  // namespace platform
