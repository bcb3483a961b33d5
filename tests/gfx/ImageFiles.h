// Tiny image files made on the spot for the loader, strip and font tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Host(const std::string& name) const;
  // What the game is given: the same file as a device path.
  std::wstring Device(const std::string& name) const;

 private:
  std::string path;
};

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

std::string ReadBytes(const std::string& hostPath);
void WriteBytes(const std::string& hostPath, const std::string& bytes);

}  // namespace gfxtest
