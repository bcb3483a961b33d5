// The viewer's keys in the desktop window, on SDL's dummy video driver:
// taken from SDL's events as they arrive, whatever the backend does with
// them, and the time bar in the window's title.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "DesktopBackend.h"
#include "TestHost.h"
#include "WatchedWindow.h"

namespace platform::desktop {
namespace {

void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = 1;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

TEST(WatchedWindowTest, TheViewersKeysSteerItAndTheTitleShowsTheTimeBar) {
  support::SetVariable("SDL_VIDEODRIVER", "dummy");
  support::SetVariable("SDL_AUDIODRIVER", "dummy");
  WatchedWindow watched;
  DesktopBackend backend(port::KeyMap::Device);
  ASSERT_TRUE(backend.OpenWindow(240, 320).ok);
  replay::Viewer& viewer = watched.Steered();
  viewer.Begin(65000);
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    bool paused;
    int speed;
    bool seeking;
  } cases[] = {
      {SDLK_SPACE, KMOD_NONE, true, 1, false},
      {SDLK_4, KMOD_NONE, true, 3, false},
      {SDLK_2, KMOD_LCTRL, true, 3, false},  // Ctrl+2 is the host's
      {SDLK_1, KMOD_NONE, true, 0, false},
      {SDLK_SPACE, KMOD_NONE, false, 0, false},
      {SDLK_PERIOD, KMOD_NONE, true, 0, false},
      {SDLK_COMMA, KMOD_NONE, true, 0, true},
      {SDLK_RIGHT, KMOD_NONE, true, 0, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(SDL_GetKeyName(test.key));
    PushKey(test.key, test.modifiers);
    InputEvent ignored{InputEvent::Quit};
    while (backend.PollInput(ignored)) {
    }
    EXPECT_EQ(test.paused, viewer.Now().paused);
    EXPECT_EQ(test.speed, viewer.Now().speed);
    EXPECT_EQ(test.seeking, !viewer.Shows());
  }
  // Said at the step; nothing while seeking.
  EXPECT_EQ(std::string("Skyfall replay 0:00 / 1:05 1/4x paused"),
            SDL_GetWindowTitle(SDL_GetWindowFromID(1)));
}

}  // namespace
}  // namespace platform::desktop
