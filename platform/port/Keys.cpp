/*
 * Turns host key names into input events: a table gives the virtual-key code, then the map decides
 * whether it passes. Press and Release share that lookup, and the held set ties them together, so
 * a KeyUp follows only a KeyDown already given. Under Player a press becomes FocusLost instead,
 * and the caller has to ask Next for the FocusGained.
 */
#include "Keys.h"

#include "platform/core.h"

namespace platform::port {

namespace {

// Every key the handheld has, by the name each host gives it.
struct HostKey {
  unsigned virtualKey;
  const char* sdlName;
  const char* pageName;
};

constexpr HostKey kHandheldKeys[] = {
    {VK_LEFT, "Left", "ArrowLeft"},
    {VK_UP, "Up", "ArrowUp"},
    {VK_RIGHT, "Right", "ArrowRight"},
    {VK_DOWN, "Down", "ArrowDown"},
    {VK_RETURN, "Return", "Enter"},
    {VK_RETURN, "Keypad Enter", "NumpadEnter"},
    {VK_ESCAPE, "Escape", "Escape"},
    {VK_F1, "F1", "F1"},
    {VK_F2, "F2", "F2"},
    {VK_F3, "F3", "F3"},
    {VK_F4, "F4", "F4"},
};

bool Reaches(KeyMap map, unsigned virtualKey) {
  return map == KeyMap::Device || virtualKey == VK_ESCAPE;
}

}  // namespace

unsigned HandheldKey(const std::string& name) {
  for (const HostKey& key : kHandheldKeys) {
    if (name == key.sdlName || name == key.pageName) return key.virtualKey;
  }
  return 0;
}

std::string PageKeyNames(KeyMap map) {
  std::string names;
  for (const HostKey& key : kHandheldKeys) {
    if (!Reaches(map, key.virtualKey)) continue;
    if (!names.empty()) names += ' ';
    names += key.pageName;
  }
  return names;
}

unsigned KeyFilter::Reaching(const std::string& name) const {
  const unsigned virtualKey = HandheldKey(name);
  // Under Device, Reaches says yes even to code 0, but the answer is 0 either way, so unknown
  // names are dropped.
  return Reaches(map, virtualKey) ? virtualKey : 0;
}

bool KeyFilter::Press(const std::string& name, bool modified, bool repeat, InputEvent& event) {
  const unsigned virtualKey = modified ? 0 : Reaching(name);
  if (virtualKey == 0) return false;
  if (map == KeyMap::Player) {
    if (repeat) return false;
    pausing = true;
    event = InputEvent{InputEvent::FocusLost};
    return true;
  }
  // Under Device a repeat sends KeyDown again, yet the set holds the key once, so one release
  // clears it.
  held.insert(virtualKey);
  event = InputEvent{InputEvent::KeyDown};
  event.key = virtualKey;
  return true;
}

bool KeyFilter::Release(const std::string& name, InputEvent& event) {
  const unsigned virtualKey = Reaching(name);
  // Modifiers don't count here: a key pressed alone and let go with Ctrl down still gets its
  // KeyUp.
  if (virtualKey == 0 || held.erase(virtualKey) == 0 || map == KeyMap::Player) return false;
  event = InputEvent{InputEvent::KeyUp};
  event.key = virtualKey;
  return true;
}

bool KeyFilter::Next(InputEvent& event) {
  if (!pausing) return false;
  pausing = false;
  event = InputEvent{InputEvent::FocusGained};
  return true;
}

}  // namespace platform::port
