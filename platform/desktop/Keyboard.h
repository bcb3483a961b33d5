// The desktop keyboard as host facts for the port's key filter: a key's
// name and whether Ctrl, Alt or Super is held. F11 and Alt+Enter belong to
// the window.
#pragma once

#include <SDL_keyboard.h>

#include "port/Keys.h"

namespace platform::desktop {

// F11 and Alt+Enter: the window's own fullscreen switch, never the game's.
bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers);

class Keyboard {
 public:
  // Each answers whether the game gets the key, and gives its code.
  bool Press(SDL_Keycode key, Uint16 modifiers, unsigned& virtualKey);
  bool Release(SDL_Keycode key, unsigned& virtualKey);

 private:
  port::KeyFilter filter;
};

}  // namespace platform::desktop
