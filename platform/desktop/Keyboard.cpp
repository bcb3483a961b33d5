/*
 * Tests for the fullscreen keys and passes key presses and releases to one shared filter by SDL
 * key name.
 */
#include "Keyboard.h"

namespace platform::desktop {

bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
  // Tested first, so Ctrl+F11 and Ctrl+Alt+Enter do not switch, while Shift+F11 still does.
  if (modifiers & (KMOD_CTRL | KMOD_GUI)) return false;
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

bool Keyboard::Press(SDL_Keycode key, Uint16 modifiers, unsigned& virtualKey) {
  // The mask keeps Shift, Caps Lock and Num Lock from reaching the filter as held modifiers.
  return filter.Press(SDL_GetKeyName(key), modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI),
                      virtualKey);
}

bool Keyboard::Release(SDL_Keycode key, unsigned& virtualKey) {
  return filter.Release(SDL_GetKeyName(key), virtualKey);
}

}  // namespace platform::desktop
