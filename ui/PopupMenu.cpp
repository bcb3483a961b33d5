#include "ui/PopupMenu.h"

#include <algorithm>

#include "device.h"

namespace {

const int kRowHeight = 30;
const int kSlideTime = 300;

// The top of the block of n rows, centred on the middle of the screen.
int FirstRowTop(int n) { return 160 - 15 * n; }

}  // namespace

PopupMenu::PopupMenu() : state(Closed), listener(nullptr), selected(-1), offset(0), slideStart(0) {}

void PopupMenu::SetAppearance(const BitmapFont& font, const Surface& leftImage,
                              const Surface& rightImage) {
  itemFont = font;
  this->leftImage = leftImage;
  this->rightImage = rightImage;
  listener = nullptr;
}

void PopupMenu::Open(MenuListener* listener) {
  this->listener = listener;
  state = SlidingIn;
  selected = -1;
  offset = 0;
  items.clear();
  slideStart = GetTickCount();
}

void PopupMenu::AddItem(const std::wstring& text) { items.push_back(text); }

void PopupMenu::OnTap(int x, int y) {
  if (state != Shown || x <= 60 || x >= 180) return;
  int n = static_cast<int>(items.size());
  int top = FirstRowTop(n);
  if (y < top || y >= top + kRowHeight * n) return;
  selected = (y - top) / kRowHeight;
  state = SlidingOut;
  slideStart = GetTickCount();
}

void PopupMenu::Update(uint32_t tick) {
  int w = leftImage.width;
  // The slide's progress in pixels, in 64 bits and capped at the full width so
  // that a menu left unattended for hours cannot wrap back into a slide. An
  // image with no width has nothing to slide: its slides end at once.
  int64_t elapsed = static_cast<uint32_t>(tick - slideStart);
  int slid = static_cast<int>(std::min<int64_t>(elapsed * w / kSlideTime, w));
  if (state == SlidingIn) {
    offset = slid;
    if (offset >= w) state = Shown;
  } else if (state == SlidingOut) {
    offset = w - slid;
    if (offset <= 0) {
      state = Closed;
      // A copy: the listener may reopen the menu, which empties the items.
      std::wstring text = items[selected];
      if (listener != nullptr) listener->OnMenuItem(text);
    }
  }
}

void PopupMenu::Draw(Surface& frame) {
  if (state == Closed) return;
  int n = static_cast<int>(items.size());
  int w = leftImage.width;
  int r = rightImage.width;
  bool sliding = state != Shown;
  // While sliding the right half travels in step with the left one; with a
  // left image of no width there is no slide to follow and it stands in
  // place, as when shown.
  int leftX = sliding ? offset - w : 0;
  int rightX =
      sliding && w > 0 ? static_cast<int>(240.0f - (static_cast<float>(offset) / w) * r) : 240 - r;
  for (int i = n - 1; i >= 0; --i) {
    int y = FirstRowTop(n) + kRowHeight * i;
    rightImage.Blit(frame, rightX, y);
    leftImage.Blit(frame, leftX, y);
    DrawText(frame, itemFont, items[i].c_str(), leftX + 120, y + 6, AlignCenter);
  }
}
