// PNG and JPEG through SDL2_image, converted to the bitmap's pixel layout.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "platform/decoder.h"

namespace platform {

namespace {

using SdlSurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

}  // namespace

Result DecodeWithSdlImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  // The 1 hands the stream over: SDL_image closes it whether or not the decoding succeeds.
  SdlSurface decoded(stream ? IMG_LoadTyped_RW(stream, 1, type == ImageType::Png ? "PNG" : "JPG")
                            : nullptr,
                     SDL_FreeSurface);
  if (decoded) {
    // The decoded surface is freed only once the converted one exists. A failed conversion leaves
    // null here, which the check below catches together with a failed load.
    decoded = SdlSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_XRGB8888, 0),
                         SDL_FreeSurface);
  }
  if (!decoded) return Result::Failure(IMG_GetError());
  image.width = decoded->w;
  image.height = decoded->h;
  image.pixels.resize(static_cast<size_t>(decoded->w) * static_cast<size_t>(decoded->h));
  auto rows = static_cast<const uint8_t*>(decoded->pixels);
  for (int y = 0; y < decoded->h; ++y) {
    // Copied row by row because a surface's pitch may include padding, while the image's rows are
    // packed: at width 3, each row copies 12 bytes but the source advances by the pitch.
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * decoded->w,
                rows + static_cast<size_t>(y) * decoded->pitch,
                static_cast<size_t>(decoded->w) * sizeof(uint32_t));
  }
  return {};
}

}  // namespace platform
