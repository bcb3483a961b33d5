/*
 * Turns lists of pixels into PNG and JPEG files, and checks that the tests loading them leave no
 * GDI objects behind. Ordinary pictures go through RgbBytes to stb_image_write, while palette PNGs
 * are put together chunk by chunk, with only their pixel data compressed by stb. ImageTest counts
 * the GDI objects before a test and compares the counts after it.
 */
#include "ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <stb_image_write.h>

// Defined with the rest of stb_image_write (StbImageWrite.cpp), though its
// header does not declare it.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* length,
                                             int quality);

#include "gfx/Surface.h"

namespace support {

namespace {

std::vector<uint8_t> RgbBytes(int width, int height, const Rgb& pixels) {
  EXPECT_EQ(pixels.size(), static_cast<size_t>(width) * height);
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels.size() * 3);
  // Red goes first, as stb expects: 0x102030 becomes the bytes 0x10, 0x20, 0x30.
  for (uint32_t rgb : pixels) {
    bytes.push_back(static_cast<uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<uint8_t>(rgb));
  }
  return bytes;
}

// PNG stores its numbers high byte first: 258 becomes 0, 0, 1, 2.
std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG chunk: length, type, data, and the CRC of type and data.
std::string Chunk(const std::string& type, const std::string& data) {
  // The length covers the data alone, so IEND has length 0 yet still a checksum over its type.
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data +
         BigEndian(PngChecksum(type + data));
}

}  // namespace

uint32_t PngChecksum(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // Mixes the polynomial in without a branch: a low bit of 1 gives 0 - 1, which wraps to all
    // ones and keeps it, and a low bit of 0 masks it away.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint16_t Packed(uint32_t rgb) {
  return MakeColor(static_cast<int>(rgb >> 16), (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void WritePng(const std::string& hostPath, int width, int height, const Rgb& pixels) {
  // stb returns 0 on failure. The assertion then fails the test but leaves only this function, so
  // the calling test runs on.
  ASSERT_NE(0, stbi_write_png(hostPath.c_str(), width, height, 3,
                              RgbBytes(width, height, pixels).data(), width * 3));
}

void WriteJpeg(const std::string& hostPath, int width, int height, const Rgb& pixels) {
  ASSERT_NE(0, stbi_write_jpg(hostPath.c_str(), width, height, 3,
                              RgbBytes(width, height, pixels).data(), 95));
}

// Written by hand, as no writer at hand makes palette PNGs: a one-colour
// palette and rows of index 0, each after its filter byte.
void WritePalettePng(const std::string& hostPath, int width, int height) {
  // Filter byte 0 means an unfiltered row. A picture of 3 x 2 pixels takes (3 + 1) * 2 = 8 bytes.
  std::vector<unsigned char> rows(static_cast<size_t>(width + 1) * height, 0);
  int length = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> zlib(
      stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &length, 8), std::free);
  ASSERT_TRUE(zlib);
  const std::string header = BigEndian(static_cast<uint32_t>(width)) +
                             BigEndian(static_cast<uint32_t>(height)) +
                             std::string{8, 3, 0, 0, 0};  // 8-bit indices, no interlace
  const std::string palette = {static_cast<char>(kPaletteColor >> 16),
                               static_cast<char>(kPaletteColor >> 8),
                               static_cast<char>(kPaletteColor)};
  // PNG wants the palette before the pixel data and IEND last. The temporary stream closes at the
  // end of the statement, so the file is complete on return.
  std::ofstream(hostPath, std::ios::binary)
      << "\x89PNG\r\n\x1a\n" << Chunk("IHDR", header) << Chunk("PLTE", palette)
      << Chunk("IDAT", std::string(reinterpret_cast<const char*>(zlib.get()),
                                   static_cast<size_t>(length)))
      << Chunk("IEND", "");
}

void WriteBytes(const std::string& hostPath, const std::string& bytes) {
  std::ofstream(hostPath, std::ios::binary) << bytes;
}

Rgb Noise(size_t count) {
  Rgb pixels(count);
  // The multiplier is odd, so pixels less than 2^24 apart differ in the 24 bits that make the
  // colour.
  for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
  return pixels;
}

void ImageTest::SetUp() {
  device = &InstallSimulator(platform::sim::Options(), Tracing::Off);
  before = platform::Gdi();
}

void ImageTest::TearDown() {
  // The counts must be read while the simulator they belong to is still installed.
  EXPECT_EQ(platform::Gdi().bitmaps, before.bitmaps);
  EXPECT_EQ(platform::Gdi().contexts, before.contexts);
  platform::InstallBackend(nullptr);
}

}  // namespace support
