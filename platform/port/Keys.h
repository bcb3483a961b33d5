// Which host keys reach the game as hardware keys. The game ends on a stray
// key (any press in play, any release in the main menu), so only the keys a
// handheld has get through (the direction pad, the action button, the four
// application buttons and the leave key) and everything that belongs to the
// host stays out: letters, digits, Space, modifier keys themselves, any key
// held with Ctrl, Alt or Super/Meta (Alt+Tab, Ctrl+Q, Ctrl+R...), and the
// release of a key whose press the game never saw (the Enter that launched
// it from a shell, a key held when the page got the focus).
#pragma once

#include <set>
#include <string>

namespace platform::port {

// The virtual-key code of a host key, named as SDL names its key
// (SDL_GetKeyName: "Left", "Return", "Keypad Enter") or as a page's
// KeyboardEvent.code does ("ArrowLeft", "Enter", "NumpadEnter"); 0 when the
// handheld has no such key.
unsigned HandheldKey(const std::string& name);

// The page's names of the handheld's keys, separated by spaces: the keys the
// page keeps from the browser's own use (scrolling, help).
std::string PageKeyNames();

class KeyFilter {
 public:
  // Each answers whether the game gets the key, and gives its code.
  // modified: Ctrl, Alt or Super/Meta is held.
  bool Press(const std::string& name, bool modified, unsigned& virtualKey);
  bool Release(const std::string& name, unsigned& virtualKey);

 private:
  std::set<unsigned> held;  // pressed keys the game has seen
};

}  // namespace platform::port
