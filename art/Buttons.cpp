// The game screen's two buttons and the popup menu's row, each on magenta,
// the colour the game leaves out when it blits them.
#include <algorithm>
#include <cmath>

#include "art/Makers.h"

namespace {

const Color kKey = Rgb(255, 0, 255);

// The blades of the radiation sign: three sectors of a ring, 60 degrees
// wide, one pointing down.
Shape Trefoil(float cx, float cy, float inner, float outer) {
  return [=](float x, float y) {
    const float r = std::hypot(x - cx, y - cy);
    float a = std::atan2(y - cy, x - cx) - kPi / 2;
    a = std::fmod(a + 4 * kPi + kPi / 3, 2 * kPi / 3) - kPi / 3;
    const float across = std::abs(a) * r - kPi / 6 * r;
    return std::max({inner - r, r - outer, across});
  };
}

}  // namespace

void PaintNukeSign(Image& image, float cx, float cy, float radius) {
  image.Paint(Circle(cx, cy, radius), Rgb(36, 26, 8));
  image.Paint(Circle(cx, cy, radius - 1.5f), [&](float, float y) {
    return Mix(Rgb(255, 232, 90), Rgb(214, 146, 16), (y - cy + radius) / (2 * radius));
  });
  // A gloss over the top.
  image.Paint(
      [&](float x, float y) {
        return std::hypot((x - cx) / 1.6f, y - (cy - radius * 0.6f)) - radius * 0.36f;
      },
      Rgb(255, 255, 255), 0.4f);
  image.Paint(Trefoil(cx, cy, radius * 0.3f, radius * 0.84f), Rgb(30, 22, 10));
  image.Paint(Circle(cx, cy, radius * 0.18f), Rgb(30, 22, 10));
}

namespace {

// A rounded plate with a light rim and a gloss on its upper half: both game
// buttons stand on one, filling their corner of the screen. Its top row and
// left column stay clear: the image's top-left pixel is its key.
void Plate(Image& image, Color top, Color bottom) {
  const float w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  image.Paint(RoundedBox(1, 1, w, h, 6), Rgb(14, 16, 30));
  image.Paint(RoundedBox(2, 2, w - 1, h - 1, 5), Mix(top, Rgb(255, 255, 255), 0.35f));
  image.Paint(RoundedBox(3, 3, w - 2, h - 2, 4),
              [&](float, float y) { return Mix(top, bottom, y / h); });
  image.Paint(RoundedBox(4, 3, w - 3, h / 2, 3), Rgb(255, 255, 255), 0.16f);
}

}  // namespace

Image MakeNukeButton() {
  // The picture fills the nuke corner from its blit position on.
  Image image(artwork::kNukeTap.right + 1 - artwork::kNukeButtonX,
              artwork::kScreenHeight - artwork::kNukeButtonY);
  Plate(image, Rgb(170, 40, 30), Rgb(80, 12, 10));
  PaintNukeSign(image, (image.Width() + 1) / 2.0f, (image.Height() + 1) / 2.0f,
                image.Height() / 2.0f - 2.5f);
  return image.Keyed(kKey);
}

Image MakeMenuButton() {
  Image image(artwork::kScreenWidth - artwork::kMenuButtonX,
              artwork::kScreenHeight - artwork::kMenuButtonY);
  const float w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
  Plate(image, Rgb(110, 154, 226), Rgb(34, 62, 134));
  // Three bars: the sign of a menu.
  for (int i = -1; i <= 1; ++i) {
    const float y = h / 2 + 0.5f + i * 6.0f;
    image.Paint(RoundedBox(8, y - 1, w - 7, y + 3, 2), Rgb(16, 28, 70));
    image.Paint(RoundedBox(8, y - 2, w - 7, y + 2, 2), Rgb(236, 244, 255));
  }
  return image.Keyed(kKey);
}

namespace {

// A whole row: a glassy blue pill with a light rim, split into the halves
// the popup menu slides in from either side.
Image MenuRow() {
  const float w = 2.0f * artwork::kMenuHalfWidth, h = artwork::kMenuRowHeight;
  Image row(2 * artwork::kMenuHalfWidth, artwork::kMenuRowHeight);
  const float r = h / 2;
  row.Paint(RoundedBox(18, 0, w - 18, h, r), Rgb(140, 190, 255));
  row.Paint(RoundedBox(19.5f, 2, w - 19.5f, h - 2, r - 1.5f),
            [&](float, float y) { return Mix(Rgb(40, 66, 140), Rgb(10, 18, 52), y / h); });
  row.Paint(RoundedBox(26, 3, w - 26, h / 2 - 1, 5), Rgb(255, 255, 255), 0.12f);
  return row.Keyed(kKey);
}

Image Half(const Image& row, int left) {
  Image half(artwork::kMenuHalfWidth, row.Height());
  half.Draw(row, -left, 0);
  return half;
}

}  // namespace

Image MakeMenuLeft() { return Half(MenuRow(), 0); }

Image MakeMenuRight() { return Half(MenuRow(), artwork::kMenuHalfWidth); }
