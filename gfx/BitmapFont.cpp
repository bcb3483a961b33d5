// Proportional bitmap fonts cut from a horizontal glyph strip, shared by
// every copy, and the one-line text drawer.
#include "gfx/BitmapFont.h"

#include <cstdint>

namespace {

// Glyphs are keyed by 16-bit characters; a wider one has no glyph rather
// than the glyph of its low 16 bits. (Where wchar_t is 16 bits wide, as on
// Windows, every character has a key.)
bool HasGlyphKey(wchar_t character) { return static_cast<uint32_t>(character) >> 16 == 0; }

}  // namespace

BitmapFont::BitmapFont() : spacing(0), shareCount(nullptr) {}

BitmapFont::BitmapFont(const BitmapFont& other) : BitmapFont() { Assign(other); }

BitmapFont& BitmapFont::operator=(const BitmapFont& other) {
  Assign(other);
  return *this;
}

BitmapFont::~BitmapFont() { Release(); }

bool BitmapFont::Load(const wchar_t* fileName, const wchar_t* characterSet) {
  Release();
  Surface image;
  image.Load(fileName);
  if (image.width < 1) return false;
  spacing = 1;
  // Row 0 marks the columns of each glyph with the colour of pixel (0, 0).
  const uint16_t marker = image.GetPixel(0, 0);
  auto marked = [&](int32_t column) { return image.GetPixel(column, 0) == marker; };
  const wchar_t* characters = characterSet ? characterSet : L"";
  int32_t start = 0;
  for (const wchar_t* c = characters; *c; ++c) {
    int32_t end = start;
    while (end < image.width && marked(end)) ++end;
    if (HasGlyphKey(*c)) {
      Surface* glyph = new Surface();
      glyph->Create(end - start, image.height - 1);
      image.Blit(*glyph, -start, -1);
      // A character listed twice keeps its later glyph; the earlier is freed.
      Surface*& slot = glyphs[static_cast<uint16_t>(*c)];
      delete slot;
      slot = glyph;
    }
    if (c[1]) {
      start = end + 1;
      while (start < image.width && !marked(start)) ++start;
    }
  }
  shareCount = new int32_t(1);
  return true;
}

void BitmapFont::SetColorKey(uint16_t color) {
  for (auto& entry : glyphs) entry.second->SetColorKey(color);
}

Surface* BitmapFont::GetGlyph(wchar_t character) const {
  if (!HasGlyphKey(character)) return nullptr;
  auto found = glyphs.find(static_cast<uint16_t>(character));
  return found == glyphs.end() ? nullptr : found->second;
}

int32_t BitmapFont::GetSpacing() const { return spacing; }

// Every character counts in the spacing, also one without a glyph; the
// spacing after the last one does not, and a text of no characters is 0 wide.
int32_t BitmapFont::TextWidth(const wchar_t* text) const {
  if (!text || !*text) return 0;
  int32_t width = 0;
  int32_t count = 0;
  for (const wchar_t* c = text; *c; ++c, ++count) {
    if (const Surface* glyph = GetGlyph(*c)) width += glyph->width;
  }
  return width + spacing * (count - 1);
}

bool BitmapFont::Assign(const BitmapFont& other) {
  // Releasing first would delete the very glyphs a self-assignment keeps.
  if (&other == this) return true;
  Release();
  spacing = other.spacing;
  glyphs = other.glyphs;
  shareCount = other.shareCount;
  if (shareCount) ++*shareCount;
  return true;
}

void BitmapFont::Release() {
  if (shareCount && --*shareCount == 0) {
    for (auto& entry : glyphs) delete entry.second;
    delete shareCount;
  }
  glyphs.clear();
  shareCount = nullptr;
}

void DrawText(Surface& target, const BitmapFont& font, const wchar_t* text, int32_t x, int32_t y,
              int alignment) {
  if (!text) return;
  if (alignment == AlignCenter) x -= font.TextWidth(text) / 2;
  if (alignment == AlignRight) x -= font.TextWidth(text);
  for (const wchar_t* c = text; *c; ++c) {
    const Surface* glyph = font.GetGlyph(*c);
    if (!glyph) continue;
    glyph->Blit(target, x, y);
    x += glyph->width + font.GetSpacing();
  }
}
