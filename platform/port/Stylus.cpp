/*
 * Turns pointer positions into stylus events in device coordinates. The pressed flag ties the
 * calls together: a press on the screen sets it and a move needs it.
 */
#include "Stylus.h"

namespace platform::port {

InputEvent Stylus::At(InputEvent::Kind kind, const Letterbox& screen, int x, int y) {
  DevicePoint point = screen.ToDevice(x, y);
  InputEvent event{kind};
  event.x = point.x;
  event.y = point.y;
  return event;
}

bool Stylus::Press(const Letterbox& screen, int x, int y, InputEvent& event) {
  if (!screen.Contains(x, y)) return false;
  pressed = true;
  event = At(InputEvent::StylusDown, screen, x, y);
  return true;
}

bool Stylus::Move(const Letterbox& screen, int x, int y, InputEvent& event) {
  if (!pressed) return false;
  event = At(InputEvent::StylusMove, screen, x, y);
  return true;
}

bool Stylus::Release(const Letterbox& screen, int x, int y, InputEvent& event) {
  if (!pressed) return false;
  // Cleared with the first release, so a second one in a row gives no event.
  pressed = false;
  event = At(InputEvent::StylusUp, screen, x, y);
  return true;
}

}  // namespace platform::port
