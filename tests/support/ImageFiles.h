// Tiny image files made on the spot for the image file, loader, strip and
// font tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DeviceTest.h"
#include "TestFiles.h"

namespace support {

// Pixels as 0xRRGGBB, rows top first.
using Rgb = std::vector<uint32_t>;
// What a loaded pixel of this colour becomes.
uint16_t Packed(uint32_t rgb);

void WritePng(const std::string& hostPath, int width, int height, const Rgb& pixels);
void WriteJpeg(const std::string& hostPath, int width, int height, const Rgb& pixels);
// An 8-bit palette PNG whose every pixel is kPaletteColor: cheap to write
// even when it is large.
constexpr uint32_t kPaletteColor = 0x102030;
void WritePalettePng(const std::string& hostPath, int width, int height);

// The CRC-32 a PNG chunk ends with, of its type and data.
uint32_t PngChecksum(const std::string& bytes);

void WriteBytes(const std::string& hostPath, const std::string& bytes);

// Colours that change from each pixel to the next, as no decoder could guess.
Rgb Noise(size_t count);

// Pictures in a folder of their own, loaded on a simulated device with its
// trace off; every load, good or bad, gives back each GDI object it made.
class ImageTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempFolder folder;
  platform::sim::Simulator* device = nullptr;
  platform::GdiState before;
};

}  // namespace support
