// A 16-bit RGB565 image whose pixel buffer its copies share by reference
// count; the one image type of the game.
#pragma once

#include <cstdint>

// Packs 8-bit channels into RGB565, dropping the low bits.
uint16_t MakeColor(int red, int green, int blue);

class Surface {
 public:
  Surface();
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  virtual ~Surface();

  bool Assign(const Surface& other);
  bool Create(int32_t width, int32_t height);
  void Release();
  // Decodes a PNG or JPEG file (full device path); false leaves it empty.
  bool Load(const wchar_t* fileName);
  void SetColorKey(uint16_t color);
  uint16_t GetPixel(int32_t x, int32_t y) const;

  void Blit(Surface& target, int32_t x, int32_t y) const;
  void BlitCentered(Surface& target, int32_t cx, int32_t cy) const;
  void CopyBlock(Surface& target, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                 int32_t dy) const;
  void Fill(uint16_t color);
  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
  void DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);

  uint32_t* refCount;
  int32_t width;
  int32_t height;
  int32_t pixelCount;
  uint16_t* pixels;
  uint16_t colorKey;
  uint8_t hasColorKey;
};
