// Which host keys reach the game, and as what. The game ends on a stray key
// (any press in play, any release in the main menu): on the handheld those
// were buttons that leave the game, on a keyboard they are keys a player
// touches by habit. So by default only Escape reaches it, as a pause: the
// window leaving the front and coming back, which pauses a game in play and
// is recorded and replayed as such. The handheld's own mapping (the
// direction pad, the action button, the four application buttons and the
// leave key) is there for whoever asks for it. Either way everything that
// belongs to the host stays out: letters, digits, Space, modifier keys
// themselves, any key held with Ctrl, Alt or Super/Meta (Alt+Tab, Ctrl+Q,
// Ctrl+R...), and the release of a key whose press the game never saw (the
// Enter that launched it from a shell, a key held when the page got the
// focus).
#pragma once

#include <set>
#include <string>

#include "platform/backend.h"

namespace platform::port {

enum class KeyMap {
  Player,  // Escape pauses; no other key reaches the game
  Device,  // the handheld's keys, as on the handheld
};

// The virtual-key code of a host key, named as SDL names its key
// (SDL_GetKeyName: "Left", "Return", "Keypad Enter") or as a page's
// KeyboardEvent.code does ("ArrowLeft", "Enter", "NumpadEnter"); 0 when the
// handheld has no such key.
unsigned HandheldKey(const std::string& name);

// The page's names of the keys that reach the game under the map, separated
// by spaces: the keys the page keeps from the browser's own use (scrolling,
// help).
std::string PageKeyNames(KeyMap map);

class KeyFilter {
 public:
  explicit KeyFilter(KeyMap map) : map(map) {}

  // Each answers whether the game gets an event for the key, and fills it
  // in. modified: Ctrl, Alt or Super/Meta is held; repeat: the host says
  // this is the key's own repeat while held (false where it cannot tell).
  // A pause is two events: the focus goes now, and comes back as the next
  // one. Escape pauses at every press but a repeat: its release may never
  // be heard (a browser leaving fullscreen keeps it), so that is not waited
  // for.
  bool Press(const std::string& name, bool modified, bool repeat, InputEvent& event);
  bool Release(const std::string& name, InputEvent& event);
  // The rest of a pause, which goes before any other input.
  bool Next(InputEvent& event);

 private:
  // The code of a key that reaches the game under the map; 0 for others.
  unsigned Reaching(const std::string& name) const;

  KeyMap map;
  std::set<unsigned> held;  // pressed keys the game has seen
  bool pausing = false;     // the focus has gone for a pause: it comes back next
};

}  // namespace platform::port
