#include "PageInput.h"

#include <cmath>
#include <map>

#include "platform/core.h"

namespace platform::web {

unsigned HandheldKey(const std::string& code) {
  static const std::map<std::string, unsigned> keys = {
      {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP}, {"ArrowRight", VK_RIGHT},
      {"ArrowDown", VK_DOWN}, {"Enter", VK_RETURN}, {"NumpadEnter", VK_RETURN},
      {"F1", VK_F1},          {"F2", VK_F2},       {"F3", VK_F3},
      {"F4", VK_F4},          {"Escape", VK_ESCAPE},
  };
  auto key = keys.find(code);
  return key == keys.end() ? 0 : key->second;
}

PageInput::PageInput()
    : screen(desktop::Letterbox::Fit(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight)) {}

namespace {

// From two display pixels a CSS pixel (a phone, a high-density screen), a
// device pixel one display pixel wider than its neighbour cannot be seen.
constexpr double kFinePixels = 2;
// Less filled than this at a whole scale, the screen fills the page instead:
// a phone held upright shows 960 of its 1170 pixels' width at 4x.
constexpr double kWellFilled = 0.9;

}  // namespace

void PageInput::Layout(double cssWidth, double cssHeight, double pixelRatio) {
  ratio = pixelRatio > 0 ? pixelRatio : 1;
  const int width = ToDisplay(cssWidth), height = ToDisplay(cssHeight);
  screen = desktop::Letterbox::Fit(width, height, kScreenWidth, kScreenHeight);
  const desktop::Letterbox filled =
      desktop::Letterbox::Fill(width, height, kScreenWidth, kScreenHeight);
  if (ratio >= kFinePixels && screen.shownWidth < kWellFilled * filled.shownWidth) screen = filled;
}

int PageInput::ToDisplay(double css) const { return static_cast<int>(std::floor(css * ratio)); }

bool PageInput::Translate(const PageEvent& page, InputEvent& event) {
  int x = ToDisplay(page.x), y = ToDisplay(page.y);
  switch (page.kind) {
    case PageEvent::PointerDown: return stylus.Press(screen, x, y, event);
    case PageEvent::PointerMove: return stylus.Move(screen, x, y, event);
    case PageEvent::PointerUp: return stylus.Release(screen, x, y, event);
    case PageEvent::KeyDown:
    case PageEvent::KeyUp: return TranslateKey(page, event);
    case PageEvent::Background: return TranslateForeground(false, event);
    case PageEvent::Foreground: return TranslateForeground(true, event);
  }
  return false;
}

bool PageInput::TranslateKey(const PageEvent& page, InputEvent& event) {
  unsigned key = HandheldKey(page.code);
  if (key == 0) return false;
  if (page.kind == PageEvent::KeyDown) {
    // Browser shortcuts (Ctrl+R, Alt+Left...) are the browser's.
    if (page.modified) return false;
    held.insert(key);
    event = InputEvent{InputEvent::KeyDown};
  } else {
    // The release of a key pressed before the page had the focus is not ours.
    if (held.erase(key) == 0) return false;
    event = InputEvent{InputEvent::KeyUp};
  }
  event.key = key;
  return true;
}

bool PageInput::TranslateForeground(bool nowForeground, InputEvent& event) {
  // Hiding a page blurs it too: the game hears of each change once.
  if (nowForeground == foreground) return false;
  foreground = nowForeground;
  event = InputEvent{nowForeground ? InputEvent::FocusGained : InputEvent::FocusLost};
  return true;
}

}  // namespace platform::web
