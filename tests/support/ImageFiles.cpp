#include "ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "gfx/Surface.h"

namespace support {

namespace {

using SdlSurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SdlSurface MakeRgb(int width, int height, const Rgb& pixels) {
  EXPECT_EQ(pixels.size(), static_cast<size_t>(width) * height);
  SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24),
                     SDL_FreeSurface);
  for (int y = 0; y < height; ++y) {
    auto row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb = pixels[static_cast<size_t>(y) * width + x];
      row[3 * x] = static_cast<uint8_t>(rgb >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(rgb);
    }
  }
  return surface;
}

}  // namespace

uint16_t Packed(uint32_t rgb) {
  return MakeColor(static_cast<int>(rgb >> 16), (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void WritePng(const std::string& hostPath, int width, int height, const Rgb& pixels) {
  ASSERT_EQ(IMG_SavePNG(MakeRgb(width, height, pixels).get(), hostPath.c_str()), 0)
      << IMG_GetError();
}

void WriteJpeg(const std::string& hostPath, int width, int height, const Rgb& pixels) {
  ASSERT_EQ(IMG_SaveJPG(MakeRgb(width, height, pixels).get(), hostPath.c_str(), 95), 0)
      << IMG_GetError();
}

void WritePalettePng(const std::string& hostPath, int width, int height) {
  SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8),
                     SDL_FreeSurface);
  ASSERT_TRUE(surface) << SDL_GetError();
  SDL_Color color = {kPaletteColor >> 16, (kPaletteColor >> 8) & 0xFF, kPaletteColor & 0xFF, 255};
  SDL_SetPaletteColors(surface->format->palette, &color, 0, 1);
  ASSERT_EQ(IMG_SavePNG(surface.get(), hostPath.c_str()), 0) << IMG_GetError();
}

void WriteBytes(const std::string& hostPath, const std::string& bytes) {
  std::ofstream(hostPath, std::ios::binary) << bytes;
}

Rgb Noise(size_t count) {
  Rgb pixels(count);
  for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
  return pixels;
}

void ImageTest::SetUp() {
  device = &InstallSimulator(platform::sim::Options(), Tracing::Off);
  before = platform::Gdi();
}

void ImageTest::TearDown() {
  EXPECT_EQ(platform::Gdi().bitmaps, before.bitmaps);
  EXPECT_EQ(platform::Gdi().contexts, before.contexts);
  platform::InstallBackend(nullptr);
}

}  // namespace support
