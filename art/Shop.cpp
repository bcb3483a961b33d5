// The shop: a panel of brushed metal with the four items in their cells, a
// porthole, dark fields where the screen writes its texts, and the buy and
// return buttons.
#include <algorithm>
#include <cmath>

#include "art/Makers.h"
#include "art/Noise.h"
#include "art/Space.h"
#include "art/Typeface.h"

namespace {

using artwork::Rect;

// The fields the shop screen writes into: its headings at y 2 and 100, the
// price and money at y 127, the description heading at y 170 and its lines
// from y 190, ten apart.
constexpr Rect kTitleBar = {0, 0, artwork::kScreenWidth - 1, 14};
constexpr Rect kPriceField = {6, 95, 112, 143};
constexpr Rect kMoneyField = {128, 95, 234, 143};
constexpr Rect kDescriptionField = {6, 165, 234, 252};
constexpr Rect kGrid = {20, 19, 178, 88};
constexpr float kPortholeX = 207, kPortholeY = 54, kPortholeRadius = 24;

Shape Box(const Rect& r, float radius = 0) {
  return RoundedBox(r.left, r.top, r.right + 1.0f, r.bottom + 1.0f, radius);
}

void BrushedMetal(Image& image) {
  image.Shader([](float x, float y) {
    const float grain = Fractal(201, x / 60, y * 1.7f, 0, 3);
    return Mix(Rgb(38, 44, 58), Rgb(20, 24, 34), y / artwork::kScreenHeight) *
           (0.85f + 0.3f * grain);
  });
}

void Rivet(Image& image, float x, float y) {
  image.Paint(Circle(x, y, 1.6f), Rgb(10, 12, 18));
  image.Paint(Circle(x - 0.4f, y - 0.4f, 1.1f), Rgb(120, 130, 150));
}

// A field sunk into the metal: dark, its top and left edges in shadow and
// its bottom and right edges catching the light.
void Inset(Image& image, const Rect& r, Color face) {
  image.Paint(Box(r, 3), Rgb(96, 112, 140));
  image.Paint(RoundedBox(r.left, r.top, r.right, r.bottom, 3), Rgb(4, 6, 10));
  image.Paint(RoundedBox(r.left + 1.0f, r.top + 1.0f, r.right, r.bottom, 2.5f), face);
}

// Lays an image over the picture centred on (x, y).
void Centred(Image& image, const Image& piece, int x, int y) {
  image.Draw(piece, x - piece.Width() / 2, y - piece.Height() / 2);
}

// The missile turned a quarter to the right: it flies to the right.
Image Turned(const Image& source) {
  Image out(source.Height(), source.Width());
  for (int y = 0; y < source.Height(); ++y)
    for (int x = 0; x < source.Width(); ++x) {
      const Image::Pixel& p = source.At(x, y);
      out.Set(source.Height() - 1 - y, x, p.color, p.alpha);
    }
  return out;
}

void Plus(Image& image, float x, float y) {
  const Color green = Rgb(80, 230, 90);
  image.Paint(RoundedBox(x - 5, y - 1.5f, x + 5, y + 1.5f, 1), green);
  image.Paint(RoundedBox(x - 1.5f, y - 5, x + 1.5f, y + 5, 1), green);
}

void RepairItem(Image& image, int x, int y) {
  PaintGlobe(image, {x - 9.0f, y + 0.5f, 10, 305, 0});
  Plus(image, x + 15.0f, y + 0.5f);
}

void SlotItem(Image& image, int x, int y) {
  const Image missile = MissileSprite(3);
  Centred(image, missile, x - 17, y + 1);
  Centred(image, missile, x - 7, y + 1);
  Centred(image, missile, x + 3, y + 1);
  Plus(image, x + 17.0f, y + 0.5f);
}

void NukeItem(Image& image, int x, int y) { PaintNukeSign(image, x, y + 1.0f, 11); }

void PropulsionItem(Image& image, int x, int y) {
  // Speed lines trail the missile.
  for (int i = 0; i < 3; ++i) {
    const float ly = y - 5.5f + 5.5f * i;
    image.Paint(RoundedBox(x - 22.0f + 4 * (i % 2), ly, x - 4.0f, ly + 1.2f, 0.6f),
                Rgb(150, 200, 255), 0.8f);
  }
  Centred(image, Turned(MissileSprite(4)), x + 8, y + 1);
}

void ItemCells(Image& image) {
  Inset(image, kGrid, Rgb(12, 18, 30));
  void (*const items[])(Image&, int, int) = {RepairItem, SlotItem, NukeItem, PropulsionItem};
  for (int i = 0; i < 4; ++i) {
    const Rect& cell = artwork::kShopCells[i];
    image.Paint(Box(cell), Rgb(84, 104, 136));
    image.Paint(Box({cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}),
                [&](float, float y) {
                  return Mix(Rgb(26, 36, 60), Rgb(8, 12, 24), (y - cell.top) / cell.Height());
                });
    items[i](image, (cell.left + cell.right + 1) / 2, (cell.top + cell.bottom) / 2);
  }
}

void Porthole(Image& image) {
  Image view(artwork::kScreenWidth, artwork::kScreenHeight);
  PaintSky(view, 211);
  PaintStars(view, 212, 60, [](int, int) { return true; });
  PaintGlobe(view, {kPortholeX + 8, kPortholeY + 12, 17, 213, 0});
  const Shape glass = Circle(kPortholeX, kPortholeY, kPortholeRadius - 3);
  image.Paint(Circle(kPortholeX, kPortholeY, kPortholeRadius), Rgb(110, 120, 140));
  image.Paint(Circle(kPortholeX, kPortholeY, kPortholeRadius - 1.5f), Rgb(50, 56, 70));
  image.Paint(glass, [&](float x, float y) {
    const Image::Pixel& p = view.At(static_cast<int>(x), static_cast<int>(y));
    return p.color;
  });
  // A crescent of light on the glass, to the top left.
  const Shape outer = Circle(kPortholeX - 1, kPortholeY - 1, kPortholeRadius - 5);
  const Shape inner = Circle(kPortholeX + 1.5f, kPortholeY + 1.5f, kPortholeRadius - 5);
  image.Paint([&](float x, float y) { return std::max(outer(x, y), -inner(x, y)); },
              Rgb(255, 255, 255), 0.3f);
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * kPi * i / 8 + 0.39f;
    Rivet(image, kPortholeX + std::cos(a) * (kPortholeRadius - 1),
          kPortholeY + std::sin(a) * (kPortholeRadius - 1));
  }
}

void Button(Image& image, const Typeface& face, const Rect& r, Color top, Color bottom,
            const char* label) {
  const float h = static_cast<float>(r.Height());
  image.Paint(Box({r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}, 7), Rgb(6, 8, 12));
  image.Paint(Box(r, 5), Mix(top, Rgb(255, 255, 255), 0.45f));
  image.Paint(Box({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 4.5f),
              [&](float, float y) { return Mix(top, bottom, (y - r.top) / h); });
  image.Paint(Box({r.left + 3, r.top + 2, r.right - 3, r.top + r.Height() / 2 - 1}, 3),
              Rgb(255, 255, 255), 0.16f);
  const Mask text = face.Text(label);
  const int x = (r.left + r.right + 1 - text.width) / 2;
  const int y = (r.top + r.bottom + 1 - text.height) / 2;
  PaintMask(image, text, x + 1, y + 1, [](float, float) { return Rgb(0, 0, 0); });
  PaintMask(image, text, x, y, [](float, float) { return Rgb(255, 255, 255); });
}

}  // namespace

Image MakeShop(const std::string& fontFile) {
  Image image(artwork::kScreenWidth, artwork::kScreenHeight);
  BrushedMetal(image);
  image.Paint(Box(kTitleBar), Rgb(8, 12, 22));
  image.Paint(Box({0, kTitleBar.bottom + 1, artwork::kScreenWidth - 1, kTitleBar.bottom + 1}),
              Rgb(90, 190, 255));
  ItemCells(image);
  Porthole(image);
  Inset(image, kPriceField, Rgb(8, 12, 22));
  Inset(image, kMoneyField, Rgb(8, 12, 22));
  Inset(image, kDescriptionField, Rgb(8, 12, 22));
  // Rules under the headings.
  for (const Rect& field : {kPriceField, kMoneyField})
    image.Paint(Box({field.left + 6, 113, field.right - 6, 113}), Rgb(60, 90, 130));
  image.Paint(Box({kDescriptionField.left + 6, 184, kDescriptionField.right - 6, 184}),
              Rgb(60, 90, 130));
  const Typeface face(fontFile, 13, Typeface::Hinting::Smooth);
  Button(image, face, artwork::kBuyTap, Rgb(90, 200, 90), Rgb(24, 110, 40), "BUY");
  Button(image, face, artwork::kReturnTap, Rgb(96, 150, 230), Rgb(30, 64, 150), "RETURN");
  return image;
}
