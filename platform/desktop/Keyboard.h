// The desktop keyboard as host facts for the port's key filter: a key's
// name and whether Ctrl, Alt or Super is held. F11 and Alt+Enter belong to
// the window.
#pragma once

#include <SDL_keyboard.h>

#include "platform/backend.h"
#include "port/Keys.h"

namespace platform::desktop {

// F11 and Alt+Enter: the window's own fullscreen switch, never the game's.
bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers);

class Keyboard {
 public:
  explicit Keyboard(port::KeyMap map) : filter(map) {}

  // Each answers whether the game gets an event for the key, and fills it in.
  bool Press(SDL_Keycode key, Uint16 modifiers, bool repeat, InputEvent& event);
  bool Release(SDL_Keycode key, InputEvent& event);
  // The rest of a pause, before any other input.
  bool Next(InputEvent& event) { return filter.Next(event); }

 private:
  port::KeyFilter filter;
};

}  // namespace platform::desktop
