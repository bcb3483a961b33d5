// The two glyph strips, cut by the game's own font loader.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "ArtFiles.h"
#include "gfx/BitmapFont.h"

namespace {

using namespace arttest;

struct FontFile {
  const char* file;
  const wchar_t* characters;
  size_t count;
};

const FontFile kFonts[] = {
    {"font.png", artwork::kFontCharacters, 91},
    {"font_big.png", artwork::kBigFontCharacters, 53},
};

TEST(FontStrip, HasAVisibleGlyphForEveryCharacterButTheSpace) {
  for (const FontFile& f : kFonts) {
    SCOPED_TRACE(f.file);
    ASSERT_EQ(std::wcslen(f.characters), f.count);
    BitmapFont font;
    ASSERT_TRUE(font.Load(DevicePath(f.file).c_str(), f.characters));
    ASSERT_EQ(font.glyphs.size(), f.count);
    const int height = font.GetGlyph(L'A')->height;
    EXPECT_GT(height, 0);
    for (const wchar_t* c = f.characters; *c; ++c) {
      SCOPED_TRACE(std::string(1, static_cast<char>(*c)));
      const Surface& glyph = *font.GetGlyph(*c);
      EXPECT_EQ(glyph.height, height);
      const int inked = CountOther(glyph, {0, 0, glyph.width - 1, glyph.height - 1}, kMagenta);
      if (*c == L' ') {
        EXPECT_GE(glyph.width, 2);
        EXPECT_EQ(inked, 0);
      } else {
        EXPECT_GT(inked, 0);
      }
    }
  }
}

// A strip whose runs slipped against the character set shows here first: a
// narrow letter would take a wide one's place.
TEST(FontStrip, GlyphsStandInTheirCharactersPlaces) {
  struct Pair {
    const char* file;
    const wchar_t* characters;
    wchar_t narrow;
    wchar_t wide;
  };
  const Pair pairs[] = {
      {"font.png", artwork::kFontCharacters, L'i', L'W'},
      {"font.png", artwork::kFontCharacters, L'l', L'm'},
      {"font.png", artwork::kFontCharacters, L'.', L'@'},
      {"font.png", artwork::kFontCharacters, L'!', L'%'},
      {"font.png", artwork::kFontCharacters, L'|', L'#'},
      {"font_big.png", artwork::kBigFontCharacters, L'I', L'W'},
      {"font_big.png", artwork::kBigFontCharacters, L'i', L'm'},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.file) + " " + static_cast<char>(p.narrow) +
                 static_cast<char>(p.wide));
    BitmapFont font;
    ASSERT_TRUE(font.Load(DevicePath(p.file).c_str(), p.characters));
    EXPECT_LT(font.GetGlyph(p.narrow)->width * 2, font.GetGlyph(p.wide)->width);
  }
  // Digits share one width, so that a counting number keeps its place.
  BitmapFont font;
  ASSERT_TRUE(font.Load(DevicePath("font.png").c_str(), artwork::kFontCharacters));
  for (wchar_t d = L'0'; d <= L'9'; ++d)
    EXPECT_EQ(font.GetGlyph(d)->width, font.GetGlyph(L'0')->width);
}

// The longest texts the screens draw stay where they belong, and the big
// font's rows fit the popup's row picture from 6 pixels below its top.
TEST(FontStrip, TheGamesTextsFitWhereTheyAreDrawn) {
  constexpr int kCentred = -1;
  struct Text {
    const char* file;
    const wchar_t* characters;
    const wchar_t* text;
    int start;  // its left edge, or kCentred on the screen's middle
    int first;  // the columns it must stay within
    int last;
  };
  const Text texts[] = {
      {"font.png", artwork::kFontCharacters, L"Your scientists will improve your", 50, 0, 239},
      {"font.png", artwork::kFontCharacters, L"All the damages will be repaired.", 50, 0, 239},
      {"font.png", artwork::kFontCharacters, L"EARTH HAS BEEN DESTROYED", kCentred, 0, 239},
      {"font.png", artwork::kFontCharacters, L"You survived for 99999 seconds", kCentred, 0, 239},
      // Inside the rounded ends of the popup's row.
      {"font_big.png", artwork::kBigFontCharacters, L"Time attack", kCentred, 40, 199},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.file);
    BitmapFont font;
    ASSERT_TRUE(font.Load(DevicePath(t.file).c_str(), t.characters));
    const int width = font.TextWidth(t.text);
    const int left = t.start == kCentred ? artwork::kScreenWidth / 2 - width / 2 : t.start;
    EXPECT_GE(left, t.first);
    EXPECT_LE(left + width - 1, t.last);
  }
  BitmapFont big;
  ASSERT_TRUE(big.Load(DevicePath("font_big.png").c_str(), artwork::kBigFontCharacters));
  EXPECT_LE(6 + big.GetGlyph(L'A')->height, artwork::kMenuRowHeight);
}

}  // namespace
