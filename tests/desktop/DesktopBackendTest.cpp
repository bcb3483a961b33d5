// The backend's translation of host events on SDL's dummy video driver: a
// window without a display, fed with events as SDL would deliver them.
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "DesktopBackend.h"
#include "DesktopWindow.h"
#include "TestHost.h"
#include "platform/core.h"

namespace platform::desktop {
namespace {

class DesktopBackendTest : public testing::Test {
 protected:
  explicit DesktopBackendTest(port::KeyMap keys = port::KeyMap::Player) : backend(keys) {}

  void SetUp() override {
    support::SetVariable("SDL_VIDEODRIVER", "dummy");
    support::SetVariable("SDL_AUDIODRIVER", "dummy");
    Result opened = backend.OpenWindow(240, 320);
    ASSERT_TRUE(opened.ok) << opened.reason;
    InputEvent ignored{InputEvent::Quit};
    while (backend.PollInput(ignored)) {
    }
    // The dummy display is 1024 x 768, so the window starts at 2x.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &width, &height);
  }

  static void PushMouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = 1;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  static void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = 1;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  static void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = 1;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  static void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = 1;
    event.window.event = what;
    SDL_PushEvent(&event);
  }

  static void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }

  void ExpectDrained(const std::vector<InputEvent>& expected) {
    std::vector<InputEvent> events = Drain();
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(events[i].kind, expected[i].kind);
      EXPECT_EQ(events[i].key, expected[i].key);
    }
  }

  // PollInput must pass over events it drops and not return false for them, or this loop would end
  // before the later ones.
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> events;
    InputEvent event{InputEvent::Quit};
    while (backend.PollInput(event)) events.push_back(event);
    return events;
  }

  DesktopBackend backend;
  int width = 0;
  int height = 0;
};

TEST_F(DesktopBackendTest, TheLeftButtonIsTheStylusInDevicePixels) {
  ASSERT_EQ(width, 480);
  ASSERT_EQ(height, 640);
  PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  PushMotion(50, 50);  // hovering
  // Odd positions show that halving rounds down: 201 and 401 become 100 and 200, and 203 and 405
  // become 101 and 202.
  PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 201, 401);
  PushMotion(203, 405);
  // The right button's release must not lift the stylus while the left is held.
  PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  // Let go outside the window: 900 / 2 = 450 is held to the last device pixel, 239 across and 319
  // down.
  PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, 900);
  std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputEvent::StylusDown);
  EXPECT_EQ(events[0].x, 100);
  EXPECT_EQ(events[0].y, 200);
  EXPECT_EQ(events[1].kind, InputEvent::StylusMove);
  EXPECT_EQ(events[1].x, 101);
  EXPECT_EQ(events[1].y, 202);
  EXPECT_EQ(events[2].kind, InputEvent::StylusUp);
  EXPECT_EQ(events[2].x, 239);
  EXPECT_EQ(events[2].y, 319);
}

// A window dragged to a faster display: SDL says so with an event, and the
// beat the game draws to follows the new display's rate.
TEST_F(DesktopBackendTest, TheBeatFollowsTheWindowToAnotherDisplay) {
  EXPECT_DOUBLE_EQ(backend.RealTime().Period(), 1000.0 / 60) << "the dummy display says no rate";
  SDL_DisplayMode faster{};
  faster.w = width;
  faster.h = height;
  faster.refresh_rate = 144;
  ASSERT_EQ(SDL_SetWindowDisplayMode(SDL_GetWindowFromID(1), &faster), 0) << SDL_GetError();
  PushWindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED);
  EXPECT_TRUE(Drain().empty()) << "nothing for the game";
  EXPECT_DOUBLE_EQ(backend.RealTime().Period(), 1000.0 / 144);
}

// By default no key a player touches by habit reaches the game: Escape
// pauses, once however long it is held, as the window leaving the front
// and coming back.
TEST_F(DesktopBackendTest, OnlyEscapeReachesTheGameAndItPauses) {
  for (SDL_Keycode key : {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_RETURN, SDLK_KP_ENTER,
                          SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_a, SDLK_SPACE}) {
    PushKey(SDL_KEYDOWN, key, KMOD_NONE);
    PushKey(SDL_KEYUP, key, KMOD_NONE);
  }
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LCTRL);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1);
  PushKey(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE);
  PushQuit();
  ExpectDrained({{InputEvent::FocusLost}, {InputEvent::FocusGained}, {InputEvent::Quit}});
}

class DeviceKeysTest : public DesktopBackendTest {
 protected:
  DeviceKeysTest() : DesktopBackendTest(port::KeyMap::Device) {}
};

TEST_F(DeviceKeysTest, TheHandheldsKeysFocusAndClosingReachTheCore) {
  PushKey(SDL_KEYDOWN, SDLK_TAB, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_RETURN, KMOD_NONE);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE);
  PushKey(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushQuit();
  ExpectDrained({{InputEvent::KeyDown, 0, 0, VK_RETURN},
                 {InputEvent::KeyUp, 0, 0, VK_RETURN},
                 {InputEvent::KeyDown, 0, 0, VK_ESCAPE},
                 {InputEvent::KeyUp, 0, 0, VK_ESCAPE},
                 {InputEvent::FocusLost},
                 {InputEvent::FocusGained},
                 {InputEvent::Quit}});
}

TEST_F(DesktopBackendTest, AFrameFillsTheWindowInWholePixelBlocks) {
  // Frames are RGB565: red is the top five bits and blue the lowest five. Full bits must come out
  // as 255 on the window.
  const uint16_t red = 0xF800;
  const uint16_t blue = 0x001F;
  std::vector<uint16_t> frame(240 * 320, blue);
  // One red pixel becomes the 2 x 2 block from (0, 0) to (1, 1), so (2, 0) and (0, 2) are the
  // first blue ones beside it.
  frame[0] = red;
  backend.Present(frame.data(), 240, 320);
  // A frame of another size is not shown (it would be read past its end).
  std::vector<uint16_t> small(10 * 10, 0x07E0);
  backend.Present(small.data(), 10, 10);

  SDL_Surface* window = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
  ASSERT_NE(window, nullptr) << SDL_GetError();
  ASSERT_EQ(window->format->BytesPerPixel, 4);
  auto shown = [window](int x, int y) {
    // The pitch is a row's length in bytes and may include padding, so the row step is taken from
    // it and not from the width.
    return static_cast<const Uint32*>(window->pixels)[y * window->pitch / 4 + x];
  };
  const Uint32 shownRed = SDL_MapRGB(window->format, 255, 0, 0);
  const Uint32 shownBlue = SDL_MapRGB(window->format, 0, 0, 255);
  EXPECT_EQ(shown(0, 0), shownRed);
  EXPECT_EQ(shown(1, 1), shownRed);
  EXPECT_EQ(shown(2, 0), shownBlue);
  EXPECT_EQ(shown(0, 2), shownBlue);
  EXPECT_EQ(shown(width - 1, height - 1), shownBlue);
  // The same picture again is not put on the window again.
  SDL_FillRect(window, nullptr, 0);
  // The surface was just blacked out behind the backend's back; a repaint would turn (2, 0) blue
  // again.
  backend.Present(frame.data(), 240, 320);
  EXPECT_EQ(shown(2, 0), 0u);
}

// A window uncovered or resized shows the frame again at once, though the
// game in the background draws no new one.
TEST_F(DesktopBackendTest, AnExposedOrResizedWindowShowsTheFrameAgain) {
  std::vector<uint16_t> frame(240 * 320, 0x001F);
  backend.Present(frame.data(), 240, 320);
  for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    SCOPED_TRACE(static_cast<int>(what));
    SDL_FillRect(SDL_GetWindowSurface(SDL_GetWindowFromID(1)), nullptr, 0);
    PushWindowEvent(what);
    EXPECT_TRUE(Drain().empty()) << "nothing for the game";
    SDL_Surface* window = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Uint32 middle =
        static_cast<const Uint32*>(window->pixels)[height / 2 * window->pitch / 4 + width / 2];
    EXPECT_EQ(middle, SDL_MapRGB(window->format, 0, 0, 255));
  }
}

// What a frame showed wakes the idle beat: the same frame again, or one of
// another size, shows nothing, so that a still screen slows.
TEST(DesktopWindow, OnlyAChangedFrameOfTheDevicesSizeShowsAnything) {
  support::SetVariable("SDL_VIDEODRIVER", "dummy");
  DesktopWindow window;
  ASSERT_TRUE(window.Open("Skyfall", 240, 320).ok);
  std::vector<uint16_t> frame(240 * 320, 0x001F);
  std::vector<uint16_t> other(240 * 320, 0xF800);
  EXPECT_TRUE(window.Present(frame.data(), 240, 320));
  EXPECT_FALSE(window.Present(frame.data(), 240, 320)) << "the same frame";
  EXPECT_FALSE(window.Present(other.data(), 240, 10)) << "fewer rows";
  EXPECT_FALSE(window.Present(other.data(), 10, 320)) << "fewer columns";
  EXPECT_TRUE(window.Present(other.data(), 240, 320));
}

}  // namespace
}  // namespace platform::desktop
