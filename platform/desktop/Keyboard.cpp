/*
 * Hands the port's key filter SDL's key names in place of key codes, and tells the window's
 * fullscreen keys apart.
 */
#include "Keyboard.h"

namespace platform::desktop {

bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
  if (modifiers & (KMOD_CTRL | KMOD_GUI)) return false;
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

bool Keyboard::Press(SDL_Keycode key, Uint16 modifiers, bool repeat, InputEvent& event) {
  // Only these three modifiers pass; Shift, Caps Lock and Num Lock are masked off.
  return filter.Press(SDL_GetKeyName(key), modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI), repeat,
                      event);
}

bool Keyboard::Release(SDL_Keycode key, InputEvent& event) {
  return filter.Release(SDL_GetKeyName(key), event);
}

}  // namespace platform::desktop
