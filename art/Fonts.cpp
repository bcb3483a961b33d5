#include <algorithm>
#include <cwctype>
#include <vector>

#include "art/Makers.h"
#include "art/Strip.h"
#include "art/Typeface.h"

namespace {

const Color kKey = Rgb(255, 0, 255);

// How the dark edge that keeps text readable on any picture lies around the
// light body: all round, or as a shadow one pixel below, which leaves the
// glyphs as narrow as the font draws them.
enum class Edge { Around, Below };

struct FontStyle {
  int pixelSize;
  Color top;     // body colour at the top row of the glyphs
  Color bottom;  // body colour at the bottom row
  Color edge;
  Edge shape;
};

// The body with its edge, with a margin of one pixel all round: body pixel
// (x, y) is pixel (x + 1, y + 1) here.
Mask WithEdge(const Mask& body, Edge shape) {
  if (shape == Edge::Around) return Grow(body);
  Mask out(body.width + 2, body.height + 2);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, std::max(body.At(x - 1, y - 1), body.At(x - 1, y - 2)));
  return out;
}

struct Extent {
  int first = 1 << 20;
  int last = -1;
  bool Empty() const { return last < first; }
  int Size() const { return last - first + 1; }
  void Add(int v) {
    first = std::min(first, v);
    last = std::max(last, v);
  }
};

Extent InkedRows(const std::vector<Mask>& masks) {
  Extent rows;
  for (const Mask& m : masks)
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        if (m.At(x, y) > 0) rows.Add(y);
  return rows;
}

Extent InkedColumns(const Mask& m) {
  Extent columns;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.At(x, y) > 0) columns.Add(x);
  return columns;
}

bool IsDigit(wchar_t c) { return std::iswdigit(static_cast<wint_t>(c)) != 0; }

// One glyph: the given columns of the edged mask centred in the given width,
// the rows every glyph shares, light body over dark edge on the key.
Image GlyphImage(const Mask& body, const Mask& edged, Extent rows, Extent columns, int width,
                 const FontStyle& style) {
  const int left = columns.first - (width - columns.Size()) / 2;
  Image glyph(width, rows.Size());
  for (int y = 0; y < rows.Size(); ++y) {
    const float t = rows.Size() > 1 ? static_cast<float>(y) / (rows.Size() - 1) : 0;
    for (int x = 0; x < width; ++x) {
      const int mx = left + x, my = rows.first + y;
      if (body.At(mx - 1, my - 1) > 0)
        glyph.Set(x, y, Mix(style.top, style.bottom, t));
      else if (edged.At(mx, my) > 0)
        glyph.Set(x, y, style.edge);
    }
  }
  return glyph.Keyed(kKey);
}

Image MakeStrip(const std::string& fontFile, const wchar_t* characters, const FontStyle& style) {
  Typeface face(fontFile, style.pixelSize, Typeface::Hinting::Crisp);
  std::vector<Mask> bodies;
  std::vector<Mask> edged;
  for (const wchar_t* c = characters; *c; ++c) {
    bodies.push_back(face.Glyph(*c));
    edged.push_back(WithEdge(bodies.back(), style.shape));
  }
  const Extent rows = InkedRows(edged);
  // A shadow below adds no width: the glyph is as wide as its body, whose
  // columns lie one further right in the edged mask.
  auto columnsOf = [&](size_t i) {
    if (style.shape == Edge::Around) return InkedColumns(edged[i]);
    Extent columns = InkedColumns(bodies[i]);
    if (!columns.Empty()) columns = {columns.first + 1, columns.last + 1};
    return columns;
  };
  // Digits share one width, so that numbers keep their place as they count.
  int digitWidth = 0;
  for (size_t i = 0; characters[i]; ++i)
    if (IsDigit(characters[i])) digitWidth = std::max(digitWidth, columnsOf(i).Size());
  std::vector<Image> glyphs;
  for (size_t i = 0; characters[i]; ++i) {
    Extent columns = columnsOf(i);
    if (columns.Empty()) {
      // The space: blank and as wide as the font advances over it.
      columns.Add(1);
      columns.Add(bodies[i].width);
    }
    const int width = IsDigit(characters[i]) ? digitWidth : columns.Size();
    glyphs.push_back(GlyphImage(bodies[i], edged[i], rows, columns, width, style));
  }
  return GlyphStrip(glyphs, kKey);
}

}  // namespace

Image MakeFont(const std::string& fontFile) {
  return MakeStrip(fontFile, artwork::kFontCharacters,
                   {9, Rgb(255, 255, 255), Rgb(200, 220, 244), Rgb(8, 12, 32), Edge::Below});
}

Image MakeBigFont(const std::string& fontFile) {
  return MakeStrip(fontFile, artwork::kBigFontCharacters,
                   {16, Rgb(255, 248, 200), Rgb(255, 176, 48), Rgb(24, 12, 4), Edge::Around});
}
