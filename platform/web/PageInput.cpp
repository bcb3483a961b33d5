/*
 * Turns one queued page happening at a time into at most one device event. Pointer positions are
 * scaled by the ratio the last Layout stored and handed to the stylus with the current box; keys
 * go through the key filter, and focus changes are checked against the remembered foreground
 * state.
 */
#include "PageInput.h"

#include <cmath>

#include "platform/core.h"

namespace platform::web {

PageInput::PageInput(port::KeyMap keys)
    : box(port::Letterbox::Fit(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight)),
      keys(keys) {}

void PageInput::Layout(double cssWidth, double cssHeight, double pixelRatio) {
  // Set before the sizes below, since ToDisplay multiplies by it; zero, negative or NaN falls back
  // to 1.
  ratio = pixelRatio > 0 ? pixelRatio : 1;
  const int width = ToDisplay(cssWidth), height = ToDisplay(cssHeight);
  box = port::Letterbox::Place(width, height, kScreenWidth, kScreenHeight, ratio);
}

// Floor, not a bare cast: at ratio 1, -0.4 becomes -1, while truncation would give 0, the first
// display pixel.
int PageInput::ToDisplay(double css) const { return static_cast<int>(std::floor(css * ratio)); }

bool PageInput::Translate(const PageEvent& page, InputEvent& event) {
  int x = ToDisplay(page.x), y = ToDisplay(page.y);
  switch (page.kind) {
    case PageEvent::PointerDown: return stylus.Press(box, x, y, event);
    case PageEvent::PointerMove: return stylus.Move(box, x, y, event);
    case PageEvent::PointerUp: return stylus.Release(box, x, y, event);
    case PageEvent::KeyDown:
    case PageEvent::KeyUp: return TranslateKey(page, event);
    case PageEvent::Background: return TranslateForeground(false, event);
    case PageEvent::Foreground: return TranslateForeground(true, event);
    // WebBackend::PollInput handles a layout itself, so it gives the game no event.
    case PageEvent::Layout: return false;
  }
  return false;
}

bool PageInput::TranslateKey(const PageEvent& page, InputEvent& event) {
  return page.kind == PageEvent::KeyDown ? keys.Press(page.code, page.modified, false, event)
                                         : keys.Release(page.code, event);
}

// The state starts as true, so a first Foreground yields nothing.
bool PageInput::TranslateForeground(bool nowForeground, InputEvent& event) {
  // Hiding a page blurs it too: the game hears of each change once.
  if (nowForeground == foreground) return false;
  foreground = nowForeground;
  event = InputEvent{nowForeground ? InputEvent::FocusGained : InputEvent::FocusLost};
  return true;
}

}  // namespace platform::web
