/*
 * Packs separate images into one strip and paints a marker line beside or above them, so that a
 * reader can find each piece by following that line alone, without a table of sizes.
 */
#include "art/Strip.h"

#include <stdexcept>

namespace {

// Column 0 or row 0 reads this colour where a frame or glyph lies; anything
// else (here the key) separates.
const Color kMarker = Rgb(0, 255, 0);

}  // namespace

Image FrameStrip(const std::vector<Image>& frames, Color key) {
  const int width = frames.front().Width();
  // Starts at -1 because each frame adds a separator row and the last one needs none: two frames
  // 10 high give -1 + 11 + 11 = 21 rows.
  int height = -1;
  for (const Image& frame : frames) {
    if (frame.Width() != width) throw std::logic_error("strip frames differ in width");
    height += frame.Height() + 1;
  }
  Image strip(width + 1, height);
  strip.Fill(key);
  int top = 0;
  for (const Image& frame : frames) {
    for (int y = 0; y < frame.Height(); ++y) strip.Set(0, top + y, kMarker);
    strip.Draw(frame, 1, top);
    top += frame.Height() + 1;
  }
  return strip;
}

Image GlyphStrip(const std::vector<Image>& glyphs, Color key) {
  const int height = glyphs.front().Height();
  int width = -1;
  for (const Image& glyph : glyphs) {
    if (glyph.Height() != height) throw std::logic_error("glyphs differ in height");
    width += glyph.Width() + 1;
  }
  Image strip(width, height + 1);
  strip.Fill(key);
  int left = 0;
  for (const Image& glyph : glyphs) {
    for (int x = 0; x < glyph.Width(); ++x) strip.Set(left + x, 0, kMarker);
    strip.Draw(glyph, left, 1);
    left += glyph.Width() + 1;
  }
  return strip;
}
