// Proportional bitmap fonts cut from a horizontal glyph strip, and the
// one-line text drawer.
#pragma once

#include <cstdint>
#include <map>

#include "gfx/Surface.h"

enum TextAlignment { AlignCenter = 1, AlignLeft = 2, AlignRight = 3 };

class BitmapFont {
 public:
  BitmapFont();
  BitmapFont(const BitmapFont& other);
  BitmapFont& operator=(const BitmapFont& other);
  virtual ~BitmapFont();

  bool Load(const wchar_t* fileName, const wchar_t* characterSet);
  // Sets the key on the shared glyphs, so every copy of the font changes.
  void SetColorKey(uint16_t color);
  // Null for a character the font lacks; callers must not delete the result.
  Surface* GetGlyph(wchar_t character) const;
  int32_t GetSpacing() const;
  int32_t TextWidth(const wchar_t* text) const;
  bool Assign(const BitmapFont& other);
  void Release();

  int32_t spacing;
  std::map<uint16_t, Surface*> glyphs;
  // Number of copies sharing the glyphs, null when nothing is loaded; the last Release deletes
  // both.
  int32_t* shareCount;
};

void DrawText(Surface& target, const BitmapFont& font, const wchar_t* text, int32_t x,
              int32_t y, int alignment);
