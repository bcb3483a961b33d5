#include "Keyboard.h"

#include "platform/core.h"

namespace platform::desktop {

unsigned VirtualKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_F1: return VK_F1;
    case SDLK_F2: return VK_F2;
    case SDLK_F3: return VK_F3;
    case SDLK_F4: return VK_F4;
    default: return 0;
  }
}

bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
  if (modifiers & (KMOD_CTRL | KMOD_GUI)) return false;
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

bool Keyboard::Press(SDL_Keycode key, Uint16 modifiers, unsigned& virtualKey) {
  if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
  virtualKey = VirtualKey(key);
  if (virtualKey == 0) return false;
  held.insert(virtualKey);
  return true;
}

bool Keyboard::Release(SDL_Keycode key, unsigned& virtualKey) {
  virtualKey = VirtualKey(key);
  return virtualKey != 0 && held.erase(virtualKey) == 1;
}

}  // namespace platform::desktop
