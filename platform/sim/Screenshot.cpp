#include "Screenshot.h"

#include "platform/rgb565.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace platform::sim {

namespace {

using SdlSurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SdlSurface Picture(const uint16_t* pixels, int width, int height) {
  SdlSurface picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24),
                     SDL_FreeSurface);
  if (!picture) return picture;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
    for (int x = 0; x < width; ++x) {
      const platform::Rgb888 c = platform::Widen565(pixels[static_cast<size_t>(y) * width + x]);
      row[3 * x] = c.red;
      row[3 * x + 1] = c.green;
      row[3 * x + 2] = c.blue;
    }
  }
  return picture;
}

// Encoded in memory first: SDL's file writer does not tell of a short
// write, and a PNG cut short must never pass for a screenshot. Even stored
// without compression the picture fits the buffer twice over.
bool EncodePng(SDL_Surface* picture, std::vector<uint8_t>& png, std::string& error) {
  png.resize(static_cast<size_t>(picture->pitch) * static_cast<size_t>(picture->h) * 2 + 65536);
  SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  if (!memory) {
    error = SDL_GetError();
    return false;
  }
  bool encoded = IMG_SavePNG_RW(picture, memory, 0) == 0;
  Sint64 size = SDL_RWtell(memory);
  SDL_RWclose(memory);
  if (!encoded || size <= 0 || static_cast<size_t>(size) >= png.size()) {
    error = encoded ? "the encoded picture did not fit" : IMG_GetError();
    return false;
  }
  png.resize(static_cast<size_t>(size));
  return true;
}

bool IsRegularFile(FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// Every write and the close are checked: a full disk fails here. What it
// left of the file goes, since a PNG cut short must never pass for a
// screenshot; a device or a pipe written to is only closed.
bool WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes, std::string& error) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int why = errno;
  const bool regular = IsRegularFile(out);
  if (std::fclose(out) != 0 && written) {
    written = false;
    why = errno;
  }
  if (written) return true;
  error = std::strerror(why);
  if (regular) std::remove(file.c_str());
  return false;
}

}  // namespace

bool WriteScreenshot(const std::string& file, const uint16_t* pixels, int width, int height,
                     std::string& error) {
  SdlSurface picture = Picture(pixels, width, height);
  if (!picture) {
    error = SDL_GetError();
    return false;
  }
  std::vector<uint8_t> png;
  return EncodePng(picture.get(), png, error) && WriteBytes(file, png, error);
}

}  // namespace platform::sim
