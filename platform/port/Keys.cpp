/*
 * Translates host key names to virtual-key codes through one table, and KeyFilter remembers which
 * codes were let through, so that a release passes only after its press.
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

}  // namespace

unsigned HandheldKey(const std::string& name) {
  for (const HostKey& key : kHandheldKeys) {
    if (name == key.sdlName || name == key.pageName) return key.virtualKey;
  }
  return 0;
}

std::string PageKeyNames() {
  std::string names;
  for (const HostKey& key : kHandheldKeys) {
    if (!names.empty()) names += ' ';
    names += key.pageName;
  }
  return names;
}

bool KeyFilter::Press(const std::string& name, bool modified, unsigned& virtualKey) {
  // Leaves before virtualKey is written or the key is held, so the later release of this press is
  // not passed on either.
  if (modified) return false;
  virtualKey = HandheldKey(name);
  if (virtualKey == 0) return false;
  held.insert(virtualKey);
  return true;
}

bool KeyFilter::Release(const std::string& name, unsigned& virtualKey) {
  virtualKey = HandheldKey(name);
  // Erasing lets one release through per held code. Return and Keypad Enter share a code, so with
  // both down only the first release passes.
  return virtualKey != 0 && held.erase(virtualKey) == 1;
}

}  // namespace platform::port
