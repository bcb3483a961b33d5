// Which host keys reach the game, and as which virtual-key codes.
#include <gtest/gtest.h>

#include "Keyboard.h"
#include "platform/core.h"

namespace platform::desktop {
namespace {

// SDL's keys reach the port's filter by their names (the handheld's mapping).
TEST(Keyboard, DeviceKeysHaveTheirCodesAndOthersNone) {
  // A code of 0 marks a key that must not reach the game; the loop takes the expected result of
  // Press from it.
  struct Case {
    SDL_Keycode key;
    unsigned code;
  } cases[] = {
      {SDLK_LEFT, VK_LEFT},   {SDLK_UP, VK_UP},     {SDLK_RIGHT, VK_RIGHT},
      {SDLK_DOWN, VK_DOWN},   {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_F1, VK_F1},   {SDLK_F2, VK_F2},
      {SDLK_F3, VK_F3},       {SDLK_F4, VK_F4},
      // A desktop keyboard is not the handheld's buttons: "p" must not end
      // a game.
      {SDLK_a, 0},            {SDLK_p, 0},          {SDLK_z, 0},
      {SDLK_0, 0},            {SDLK_9, 0},          {SDLK_SPACE, 0},
      {SDLK_PERIOD, 0},       {SDLK_SLASH, 0},      {SDLK_MINUS, 0},
      {SDLK_F5, 0},           {SDLK_F11, 0},        {SDLK_TAB, 0},
      {SDLK_BACKSPACE, 0},    {SDLK_LSHIFT, 0},     {SDLK_LCTRL, 0},
      {SDLK_LALT, 0},         {SDLK_LGUI, 0},       {SDLK_KP_1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    Keyboard keyboard(port::KeyMap::Device);
    // Starts as Quit, so a KeyDown found below must have been written by Press.
    InputEvent event{InputEvent::Quit};
    EXPECT_EQ(keyboard.Press(c.key, KMOD_NONE, false, event), c.code != 0);
    if (c.code != 0) {
      EXPECT_EQ(event.kind, InputEvent::KeyDown);
      EXPECT_EQ(event.key, c.code);
    }
  }
}

TEST(Keyboard, DesktopShortcutsNeverReachTheGame) {
  // Alt, Ctrl and the GUI key hold a key back, while Shift and the lock keys do not: Escape with
  // right Ctrl stays out, Up with left Shift goes through.
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    bool reaches;
  } cases[] = {
      {SDLK_TAB, KMOD_LALT, false},    {SDLK_q, KMOD_LCTRL, false},
      {SDLK_RETURN, KMOD_RALT, false}, {SDLK_d, KMOD_LGUI, false},
      {SDLK_ESCAPE, KMOD_RCTRL, false}, {SDLK_LALT, KMOD_NONE, false},
      {SDLK_UP, KMOD_LSHIFT, true},    {SDLK_F1, KMOD_NUM | KMOD_CAPS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " with " << c.modifiers);
    // A new Keyboard for each row, so no key held in one row affects the next.
    Keyboard keyboard(port::KeyMap::Device);
    InputEvent event{InputEvent::Quit};
    EXPECT_EQ(keyboard.Press(c.key, c.modifiers, false, event), c.reaches);
    // Release is given no modifiers, yet must agree with the press: Return pressed with Alt is
    // held back, so its release is too, though Return alone is a device key. The order matters,
    // since the answer depends on the press before it.
    EXPECT_EQ(keyboard.Release(c.key, event), c.reaches);
  }
}

TEST(TogglesFullscreen, F11AndAltEnterOnly) {
  // Return and keypad Enter need Alt, F11 needs nothing. Shift and Num Lock do not disturb F11,
  // but Ctrl does, and the GUI key spoils Alt+Enter.
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    bool toggles;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, true},        {SDLK_RETURN, KMOD_LALT, true},
      {SDLK_KP_ENTER, KMOD_RALT, true},   {SDLK_F11, KMOD_LSHIFT | KMOD_NUM, true},
      {SDLK_RETURN, KMOD_NONE, false},    {SDLK_F11, KMOD_LCTRL, false},
      {SDLK_RETURN, KMOD_LALT | KMOD_LGUI, false}, {SDLK_F10, KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " with " << c.modifiers);
    EXPECT_EQ(TogglesFullscreen(c.key, c.modifiers), c.toggles);
  }
}

}  // namespace
}  // namespace platform::desktop
