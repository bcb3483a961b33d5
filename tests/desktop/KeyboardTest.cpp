// Which host keys reach the game, and as which virtual-key codes.
#include <gtest/gtest.h>

#include "Keyboard.h"
#include "platform/core.h"

namespace platform::desktop {
namespace {

TEST(VirtualKey, DeviceKeysHaveTheirCodesAndOthersNone) {
  struct Case {
    SDL_Keycode key;
    unsigned code;
  } cases[] = {
      {SDLK_a, 'A'},          {SDLK_z, 'Z'},          {SDLK_0, '0'},
      {SDLK_9, '9'},          {SDLK_LEFT, VK_LEFT},   {SDLK_UP, VK_UP},
      {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN},   {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN}, {SDLK_SPACE, VK_SPACE}, {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_F1, VK_F1},       {SDLK_F4, VK_F4},       {SDLK_F5, 0},
      {SDLK_TAB, 0},          {SDLK_LSHIFT, 0},       {SDLK_LCTRL, 0},
      {SDLK_LALT, 0},         {SDLK_LGUI, 0},         {SDLK_KP_1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    EXPECT_EQ(VirtualKey(c.key), c.code);
  }
}

TEST(Keyboard, DesktopShortcutsNeverReachTheGame) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    bool reaches;
  } cases[] = {
      {SDLK_TAB, KMOD_LALT, false},    {SDLK_q, KMOD_LCTRL, false},
      {SDLK_RETURN, KMOD_RALT, false}, {SDLK_d, KMOD_LGUI, false},
      {SDLK_ESCAPE, KMOD_RCTRL, false}, {SDLK_LALT, KMOD_NONE, false},
      {SDLK_a, KMOD_LSHIFT, true},     {SDLK_a, KMOD_NUM | KMOD_CAPS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " with " << c.modifiers);
    Keyboard keyboard;
    unsigned code = 0;
    EXPECT_EQ(keyboard.Press(c.key, c.modifiers, code), c.reaches);
    EXPECT_EQ(keyboard.Release(c.key, code), c.reaches);
  }
}

TEST(Keyboard, OnlyTheLiftOfAKeyTheGameSawPressedReachesIt) {
  Keyboard keyboard;
  unsigned code = 0;
  // The Enter that started the game from a shell is released in its window.
  EXPECT_FALSE(keyboard.Release(SDLK_RETURN, code));
  ASSERT_TRUE(keyboard.Press(SDLK_SPACE, KMOD_NONE, code));
  EXPECT_EQ(code, static_cast<unsigned>(VK_SPACE));
  EXPECT_TRUE(keyboard.Press(SDLK_SPACE, KMOD_NONE, code));  // auto-repeat
  // Pressed alone, released while Ctrl is down: the game still sees the lift.
  EXPECT_TRUE(keyboard.Release(SDLK_SPACE, code));
  EXPECT_EQ(code, static_cast<unsigned>(VK_SPACE));
  EXPECT_FALSE(keyboard.Release(SDLK_SPACE, code));
  // A shortcut's key goes up without the game having seen it go down.
  EXPECT_FALSE(keyboard.Press(SDLK_q, KMOD_LCTRL, code));
  EXPECT_FALSE(keyboard.Release(SDLK_q, code));
}

}  // namespace
}  // namespace platform::desktop
