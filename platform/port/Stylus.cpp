/*
 * Turns pointer presses, moves and lifts into device stylus events, with one flag carried from an
 * accepted press to its lift.
 */
#include "Stylus.h"

namespace platform::port {

InputEvent Stylus::At(InputEvent::Kind kind, const Letterbox& box, int x, int y) {
  DevicePoint point = box.ToDevice(x, y);
  InputEvent event{kind};
  event.x = point.x;
  event.y = point.y;
  return event;
}

bool Stylus::Press(const Letterbox& box, int x, int y, InputEvent& event) {
  // A refused press leaves the flag and the caller's event as they were, so it cannot end a press
  // already held.
  if (!box.Contains(x, y)) return false;
  pressed = true;
  event = At(InputEvent::StylusDown, box, x, y);
  return true;
}

bool Stylus::Move(const Letterbox& box, int x, int y, InputEvent& event) {
  if (!pressed) return false;
  event = At(InputEvent::StylusMove, box, x, y);
  return true;
}

bool Stylus::Release(const Letterbox& box, int x, int y, InputEvent& event) {
  if (!pressed) return false;
  pressed = false;
  event = At(InputEvent::StylusUp, box, x, y);
  return true;
}

}  // namespace platform::port
