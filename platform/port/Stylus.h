// The left mouse button (or a finger) as the device's stylus: a press only
// counts on the device screen, moves only count while pressed, and the lift
// of a press always reaches the game, clamped to the screen's edge.
#pragma once

#include "Letterbox.h"
#include "platform/backend.h"

namespace platform::port {

class Stylus {
 public:
  // Each answers whether the game gets an event, and fills it in. The point
  // is in the same pixels as the letterbox.
  bool Press(const Letterbox& box, int x, int y, InputEvent& event);
  bool Move(const Letterbox& box, int x, int y, InputEvent& event);
  bool Release(const Letterbox& box, int x, int y, InputEvent& event);

 private:
  static InputEvent At(InputEvent::Kind kind, const Letterbox& box, int x, int y);

  bool pressed = false;
};

}  // namespace platform::port
