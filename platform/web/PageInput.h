// The page's input in the game's terms. The page queues what the browser
// reports, in CSS pixels and key names; this turns it into device input:
// the screen sits in the display's own pixels as the port's letterbox rule
// places it (a whole scale, or filling the page where that would leave too
// much of it empty), a press only counts on the screen, every press gets its
// release, the keys get through as the port's key map has it, and the window
// is in the foreground while the page is both visible and focused. Plain arithmetic and tables, tested natively.
#pragma once

#include <string>

#include "platform/backend.h"
#include "port/Keys.h"
#include "port/Letterbox.h"
#include "port/Stylus.h"

namespace platform::web {

// One happening as the page saw it.
struct PageEvent {
  enum Kind {
    PointerDown,  // x, y: CSS pixels from the viewport's top-left corner
    PointerMove,  // x, y
    PointerUp,    // x, y; also a cancelled press, so none is left hanging
    KeyDown,      // code: KeyboardEvent.code; modified: Ctrl, Alt or Meta held
    KeyUp,        // code
    Background,   // the page was hidden or the window lost focus
    Foreground,   // it is visible and focused again
    Layout,       // x, y: the viewport's new size, in CSS pixels
  };
  Kind kind;
  double x = 0;
  double y = 0;
  std::string code;
  bool modified = false;
};

class PageInput {
 public:
  explicit PageInput(port::KeyMap keys);

  // The viewport, in CSS pixels, and how many display pixels one CSS pixel
  // is (devicePixelRatio): the screen is fitted anew.
  void Layout(double cssWidth, double cssHeight, double pixelRatio);
  // Where the screen sits, in display pixels.
  const port::Letterbox& Box() const { return box; }
  double PixelRatio() const { return ratio; }

  // Whether the game gets an event for this, and which.
  bool Translate(const PageEvent& page, InputEvent& event);
  // The rest of a pause that a key began, before anything the page queued.
  bool Next(InputEvent& event) { return keys.Next(event); }

 private:
  bool TranslateKey(const PageEvent& page, InputEvent& event);
  bool TranslateForeground(bool nowForeground, InputEvent& event);
  // A CSS position in display pixels.
  int ToDisplay(double css) const;

  port::Letterbox box;
  double ratio = 1;
  port::Stylus stylus;
  port::KeyFilter keys;
  bool foreground = true;
};

}  // namespace platform::web
