// Which host keys reach the game as hardware keys. The game ends on a stray
// key (any press in play, any release in the main menu), so only the keys a
// handheld has get through (the direction pad, the action button, the four
// application buttons and the leave key) and everything that belongs to the
// desktop stays out: letters, digits, Space, modifier keys themselves, any
// key held with Ctrl, Alt or Super (Alt+Tab, Ctrl+Q...), and the release of
// a key whose press the game never saw (the Enter that launched it from a
// shell).
#pragma once

#include <set>

#include <SDL_keyboard.h>

namespace platform::desktop {

// The virtual-key code of a host key, or 0 when the device has no such key.
unsigned VirtualKey(SDL_Keycode key);

// F11 and Alt+Enter: the window's own fullscreen switch, never the game's.
bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers);

class Keyboard {
 public:
  // Each answers whether the game gets the key, and gives its code.
  bool Press(SDL_Keycode key, Uint16 modifiers, unsigned& virtualKey);
  bool Release(SDL_Keycode key, unsigned& virtualKey);

 private:
  std::set<unsigned> held;  // pressed keys the game has seen
};

}  // namespace platform::desktop
