// Text shapes from a TrueType font, through SDL_ttf (FreeType).
#pragma once

#include <string>
#include <vector>

#include "art/Canvas.h"

struct _TTF_Font;

// Coverage in [0, 1] per pixel.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> cover;

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), cover(static_cast<size_t>(w) * h) {}
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : cover[y * width + x];
  }
  void Set(int x, int y, float v) { cover[y * width + x] = v; }
};

// The mask grown by one pixel in every direction, corners included, with a
// margin of one pixel all round to hold it.
Mask Grow(const Mask& mask);
// Lays the mask over the image at (x, y), shaded at mask coordinates.
void PaintMask(Image& image, const Mask& mask, int x, int y, const Shade& shade);

class Typeface {
 public:
  // Crisp hinting snaps strokes to whole pixels for black-and-white glyphs;
  // smooth hinting keeps the outlines' shapes for anti-aliased text.
  enum class Hinting { Crisp, Smooth };
  // Throws std::runtime_error when the font cannot be loaded.
  Typeface(const std::string& file, int pixelSize, Hinting hinting);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // One character without anti-aliasing; every glyph is as high as the font
  // line, on the same baseline. A blank glyph is its advance wide.
  Mask Glyph(wchar_t character) const;
  // A line of anti-aliased text, as high as the font line.
  Mask Text(const std::string& utf8) const;

 private:
  _TTF_Font* font_ = nullptr;
};
