/*
 * Checks how a bitmap font is cut from a strip image, measured, drawn, shared between copies and
 * emptied by a failed load. Before a test body runs, the fixture writes a tiny PNG; Loaded turns
 * it into a font for a given character set, and Drawn renders text and returns the top row as
 * letters, so the expected strings read as pictures. The three runs are 2, 1 and 2 pixels wide and
 * differ in colour, so a character tied to the wrong run shows up at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageFiles.h"
#include "gfx/BitmapFont.h"

namespace {

using namespace support;

constexpr uint32_t kMarker = 0xFF00FF;
constexpr uint32_t kOther = 0x00FF00;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kGrey = 0x808080;

// Eight columns, 3 rows: row 0 reads marker, marker, other, marker, other,
// other, marker, marker; below it the runs are red, blue and yellow, the
// separators grey.
class BitmapFontTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string row0 = "MMOMOOMM";
    const uint32_t below[] = {kRed, kRed, kGrey, kBlue, kGrey, kGrey, kYellow, kYellow};
    Rgb pixels;
    for (char c : row0) pixels.push_back(c == 'M' ? kMarker : kOther);
    for (int y = 1; y < 3; ++y) pixels.insert(pixels.end(), below, below + 8);
    WritePng(folder.Host("font.png"), 8, 3, pixels);
  }

  BitmapFont Loaded(const wchar_t* characterSet) {
    BitmapFont font;
    // EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(font.Load(folder.Device("font.png").c_str(), characterSet));
    return font;
  }

  TempFolder folder;
};

// Row 0 of what a text drew: a, b and c for the red, blue and yellow glyph
// pixels, a dot for untouched ones.
std::string Drawn(const BitmapFont& font, const wchar_t* text, int x, int alignment) {
  Surface target;
  target.Create(24, 2);
  DrawText(target, font, text, x, 0, alignment);
  std::string row;
  // A grey separator or marker pixel that leaked into a glyph would come out as '?'.
  for (int column = 0; column < target.width; ++column) {
    uint16_t pixel = target.GetPixel(column, 0);
    row += pixel == Packed(kRed)      ? 'a'
           : pixel == Packed(kBlue)   ? 'b'
           : pixel == Packed(kYellow) ? 'c'
           : pixel == 0               ? '.'
                                      : '?';
  }
  return row;
}

TEST_F(BitmapFontTest, CutsOneGlyphPerCharacterFromTheRuns) {
  BitmapFont two = Loaded(L"ab");
  // Row 0 has gaps of 1 and then 2 pixels; the spacing expected is the first.
  EXPECT_EQ(two.GetSpacing(), 1);
  EXPECT_EQ(two.glyphs.size(), 2u);
  ASSERT_NE(two.GetGlyph(L'a'), nullptr);
  ASSERT_NE(two.GetGlyph(L'b'), nullptr);
  EXPECT_EQ(two.GetGlyph(L'a')->width, 2);
  // The image has 3 rows, but the marker row is not part of a glyph.
  EXPECT_EQ(two.GetGlyph(L'a')->height, 2);
  EXPECT_EQ(two.GetGlyph(L'a')->GetPixel(1, 1), Packed(kRed));
  EXPECT_EQ(two.GetGlyph(L'b')->width, 1);
  EXPECT_EQ(two.GetGlyph(L'b')->GetPixel(0, 0), Packed(kBlue));
  EXPECT_EQ(two.GetGlyph(L'c'), nullptr);

  // Four characters for three runs: the last still gets a glyph, 0 wide but of full height.
  BitmapFont four = Loaded(L"abcd");
  ASSERT_NE(four.GetGlyph(L'c'), nullptr);
  ASSERT_NE(four.GetGlyph(L'd'), nullptr);
  EXPECT_EQ(four.GetGlyph(L'c')->width, 2);
  EXPECT_EQ(four.GetGlyph(L'c')->GetPixel(0, 1), Packed(kYellow));
  EXPECT_EQ(four.GetGlyph(L'd')->width, 0);
  EXPECT_EQ(four.GetGlyph(L'd')->height, 2);
}

TEST_F(BitmapFontTest, CharactersBeyond16BitsNeverAliasAGlyph) {
  if (sizeof(wchar_t) == 2) GTEST_SKIP() << "this host's wide characters have 16 bits";
  // The middle character gets no glyph yet uses up the blue run, so b lands on the yellow one.
  BitmapFont skipping = Loaded(L"a\U0001F600b");
  EXPECT_EQ(skipping.glyphs.size(), 2u);
  EXPECT_EQ(skipping.GetGlyph(L'\xF600'), nullptr);
  ASSERT_NE(skipping.GetGlyph(L'b'), nullptr);
  EXPECT_EQ(skipping.GetGlyph(L'b')->GetPixel(0, 0), Packed(kYellow)) << "its run is used up";

  BitmapFont low = Loaded(L"ab\xF600");
  EXPECT_NE(low.GetGlyph(L'\xF600'), nullptr);
  // 0x1F600 cut to 16 bits is 0xF600, so a lookup that narrowed the character would find the wrong
  // glyph.
  EXPECT_EQ(low.GetGlyph(L"\U0001F600"[0]), nullptr);
  EXPECT_EQ(Drawn(low, L"\U0001F600", 0, AlignLeft), "........................");
}

TEST_F(BitmapFontTest, MeasuresAndAlignsText) {
  const BitmapFont font = Loaded(L"abcd");
  struct Case {
    const wchar_t* text;
    // Glyph widths plus a spacing of 1 between characters: "ab" is 2 + 1 + 1 = 4. A character
    // without a glyph counts as 0 wide but keeps its spacing, so "a~b" is 5.
    int width;
    int x;
    // With x 10 and width 4, code 2 starts at 10, code 1 at 10 - 4 / 2 = 8 and code 3 at 10 - 4 =
    // 6; 0 and 7 draw as 2 does.
    int alignment;
    // Drawing skips a missing character without advancing, while the empty glyph d still adds its
    // spacing: "aa.b" against "aa..b". Text over an edge is clipped: "ca" ending at 1 starts at
    // -4, leaving one column of a.
    const char* drawn;
  } cases[] = {
      {L"ab", 4, 10, 2, "..........aa.b.........."},
      {L"ab", 4, 10, 1, "........aa.b............"},
      {L"ab", 4, 10, 3, "......aa.b.............."},
      {L"ab", 4, 10, 0, "..........aa.b.........."},
      {L"ab", 4, 10, 7, "..........aa.b.........."},
      {L"aa", 5, 10, 1, "........aa.aa..........."},
      {L"a~b", 5, 10, 2, "..........aa.b.........."},
      {L"a~b", 5, 10, 3, ".....aa.b..............."},
      {L"adb", 5, 10, 2, "..........aa..b........."},
      {L"cb", 4, 22, 2, "......................cc"},
      {L"ca", 5, 1, 3, "a......................."},
      {L"", 0, 10, 1, "........................"},
      {L"", 0, 10, 2, "........................"},
      {L"", 0, 10, 3, "........................"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << c.text << " code " << c.alignment);
    EXPECT_EQ(font.TextWidth(c.text), c.width);
    EXPECT_EQ(Drawn(font, c.text, c.x, c.alignment), c.drawn);
  }
}

TEST_F(BitmapFontTest, CopiesShareTheGlyphsAndTheirKey) {
  // On the heap, so that the original can be deleted while its copy lives on.
  BitmapFont* a = new BitmapFont(Loaded(L"ab"));
  EXPECT_EQ(*a->shareCount, 1);
  BitmapFont b;
  b = *a;
  EXPECT_EQ(*b.shareCount, 2);
  EXPECT_EQ(b.glyphs, a->glyphs);
  EXPECT_EQ(Drawn(b, L"ab", 0, AlignLeft), Drawn(*a, L"ab", 0, AlignLeft));

  b.SetColorKey(Packed(kRed));
  // The key was set through b; a sees it because both hold the same glyph surfaces.
  EXPECT_TRUE(a->GetGlyph(L'a')->hasColorKey);
  delete a;
  EXPECT_EQ(*b.shareCount, 1);
  // With b as the last owner, an assignment that let go of the old glyphs before taking the new
  // ones would free what it is about to use.
  b.Assign(b);
  // The red glyph is now all key: nothing of it is drawn, but b still starts at 2 + 1 = 3.
  EXPECT_EQ(Drawn(b, L"ab", 0, AlignLeft), "...b....................");
}

TEST_F(BitmapFontTest, AFontThatCannotBeLoadedDrawsNothing) {
  BitmapFont font = Loaded(L"ab");
  // Loading over a font that already has glyphs: the failure must drop them, not leave the old set
  // in use.
  EXPECT_FALSE(font.Load(folder.Device("missing.png").c_str(), L"ab"));
  EXPECT_TRUE(font.glyphs.empty());
  EXPECT_EQ(font.shareCount, nullptr);
  EXPECT_EQ(font.GetGlyph(L'a'), nullptr);
  EXPECT_EQ(Drawn(font, L"ab", 0, AlignLeft), "........................");
  EXPECT_EQ(Drawn(BitmapFont(), L"ab", 5, AlignCenter), "........................");
}

}  // namespace
