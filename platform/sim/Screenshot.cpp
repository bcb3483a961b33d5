#include "Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sim {

bool WriteScreenshot(const std::string& file, const uint16_t* pixels, int width, int height,
                     std::string& error) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (!picture) {
    error = SDL_GetError();
    return false;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
    for (int x = 0; x < width; ++x) {
      uint16_t c = pixels[static_cast<size_t>(y) * width + x];
      unsigned r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
      row[3 * x] = static_cast<uint8_t>(r << 3 | r >> 2);
      row[3 * x + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
      row[3 * x + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
    }
  }
  bool written = IMG_SavePNG(picture, file.c_str()) == 0;
  if (!written) error = SDL_GetError();
  SDL_FreeSurface(picture);
  return written;
}

}  // namespace sim
