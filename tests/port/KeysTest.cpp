// The handheld's keys by either host's names, and the filter that keeps the
// host's own keys and unseen releases from the game. The player's map, where
// Escape pauses, is tested through each host's input.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core.h"
#include "port/Keys.h"

namespace platform::port {
namespace {

TEST(HandheldKey, EitherHostsNameOfAHandheldKeyHasItsCodeAndOthersNone) {
  struct Case {
    const char* name;
    unsigned key;
  } cases[] = {
      // SDL's names
      {"Left", VK_LEFT}, {"Up", VK_UP}, {"Right", VK_RIGHT}, {"Down", VK_DOWN},
      {"Return", VK_RETURN}, {"Keypad Enter", VK_RETURN},
      // the page's
      {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP}, {"ArrowRight", VK_RIGHT},
      {"ArrowDown", VK_DOWN}, {"Enter", VK_RETURN}, {"NumpadEnter", VK_RETURN},
      // both
      {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}, {"F4", VK_F4}, {"Escape", VK_ESCAPE},
      // a desktop keyboard is not the handheld's buttons: "p" must not end a game
      {"F5", 0}, {"F11", 0}, {"KeyA", 0}, {"A", 0}, {"P", 0}, {"Digit1", 0}, {"1", 0},
      {"Space", 0}, {"ShiftLeft", 0}, {"Left Shift", 0}, {"Tab", 0}, {"Keypad 1", 0},
      {"left", 0}, {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HandheldKey(c.name), c.key);
  }
}

TEST(HandheldKey, ThePageKeepsTheKeysThatReachTheGameFromTheBrowser) {
  std::istringstream names(PageKeyNames(KeyMap::Device));
  std::string name;
  int count = 0;
  while (names >> name) {
    SCOPED_TRACE(name);
    EXPECT_NE(HandheldKey(name), 0u);
    ++count;
  }
  EXPECT_EQ(count, 11);
  // The arrows scroll and F1 helps again: the player's game has no use for them.
  EXPECT_EQ(PageKeyNames(KeyMap::Player), "Escape");
}

TEST(KeyFilter, ModifiedPressesAndUnseenReleasesStayOut) {
  KeyFilter keys(KeyMap::Device);
  InputEvent event{InputEvent::Quit};
  // The Enter that started the game from a shell is released in its window.
  EXPECT_FALSE(keys.Release("Return", event));
  EXPECT_FALSE(keys.Press("ArrowLeft", true, false, event));  // Alt+Left: the browser's back
  EXPECT_FALSE(keys.Release("ArrowLeft", event));
  ASSERT_TRUE(keys.Press("Down", false, false, event));
  EXPECT_EQ(event.kind, InputEvent::KeyDown);
  EXPECT_EQ(event.key, unsigned{VK_DOWN});
  EXPECT_TRUE(keys.Press("Down", false, false, event));  // auto-repeat
  // Pressed alone, released while Ctrl is down: the game still sees the lift.
  EXPECT_TRUE(keys.Release("Down", event));
  EXPECT_EQ(event.kind, InputEvent::KeyUp);
  EXPECT_EQ(event.key, unsigned{VK_DOWN});
  EXPECT_FALSE(keys.Release("Down", event));
  // Either host's name of the same key is the same key.
  ASSERT_TRUE(keys.Press("Enter", false, false, event));
  EXPECT_TRUE(keys.Release("Return", event));
  EXPECT_FALSE(keys.Press("KeyQ", false, false, event));
  EXPECT_FALSE(keys.Next(event)) << "no pause with the handheld's keys";
}

}  // namespace
}  // namespace platform::port
