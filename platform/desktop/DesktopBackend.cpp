#include "DesktopBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/desktop.h"
#include "platform/process.h"

namespace platform::desktop {

namespace {

constexpr char kWindowTitle[] = "Skyfall";

constexpr uint32_t kPumpIntervalMs = 4;

InputEvent Simple(InputEvent::Kind kind) { return InputEvent{kind}; }

// SKYFALL_IDLE_BEAT=0 draws every refresh however still the screen: the
// baseline the measurements compare the idle beat with.
bool SlowsWhenStill() {
  const char* idle = std::getenv("SKYFALL_IDLE_BEAT");
  return !idle || std::strcmp(idle, "0") != 0;
}

}  // namespace

bool WindowHost::Wait(double until) {
  const double now = Now();
  const auto timeout = static_cast<uint32_t>(std::ceil(std::max(beat.Next(now), until) - now));
  if (!window.IsOpen()) {
    process::SleepMilliseconds(timeout);
    return false;
  }
  // The event, if one came, stays queued for the game's next look.
  const bool input = SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout)) == 1;
  asked = true;
  return input;
}

std::unique_ptr<Backend> MakeBackend(port::KeyMap keys) {
  return std::make_unique<DesktopBackend>(keys);
}

DesktopBackend::DesktopBackend(port::KeyMap keys)
    : clock(realTime, SlowsWhenStill()), keyboard(keys), registry(PrivateFolder()) {}

Result DesktopBackend::OpenWindow(int width, int height) {
  Result opened = window.Open(kWindowTitle, width, height);
  if (!opened.ok) return opened;
  realTime.FollowDisplay();
  // The game plays on without sound; the player hears why it is silent.
  Result audio = sound.Open();
  if (!audio.ok) Report("no sound: " + audio.reason);
  return {};
}

void DesktopBackend::RaiseWindow() { window.Raise(); }

uint32_t DesktopBackend::Ticks() { return clock.Ticks(); }

void DesktopBackend::Sleep(uint32_t milliseconds) { clock.Sleep(milliseconds); }

std::string DesktopBackend::ExecutablePath() { return process::ExecutablePath(); }

// Whatever the game hears of brings back every refresh.
bool DesktopBackend::PollInput(InputEvent& event) {
  if (!NextInput(event)) return false;
  clock.Wake();
  return true;
}

bool DesktopBackend::NextInput(InputEvent& event) {
  if (keyboard.Next(event)) return true;
  SDL_Event host;
  while (SDL_PeepEvents(&host, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    if (Translate(host, event)) return true;
  }
  // The loop looks every millisecond of the game's time; asking the window
  // system (and the registry) costs system calls, so that happens after
  // each wait for a refresh (which has just asked the window system) and
  // otherwise every few real milliseconds: soon enough for any hand.
  const uint32_t now = process::Milliseconds();
  if (!realTime.TakeAsked()) {
    if (now - lastPump < kPumpIntervalMs) return false;
    SDL_PumpEvents();
  }
  lastPump = now;
  if (registry.RaiseRequested()) window.Raise();
  return SDL_PeepEvents(&host, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         (Translate(host, event) || NextInput(event));
}

bool DesktopBackend::Translate(const SDL_Event& host, InputEvent& event) {
  switch (host.type) {
    // A finger on a touch screen arrives here too, as SDL's left button.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (host.button.button != SDL_BUTTON_LEFT) return false;
      Pointer at = window.Locate(host.button.x, host.button.y);
      return host.type == SDL_MOUSEBUTTONDOWN ? stylus.Press(at.box, at.x, at.y, event)
                                              : stylus.Release(at.box, at.x, at.y, event);
    }
    case SDL_MOUSEMOTION: {
      Pointer at = window.Locate(host.motion.x, host.motion.y);
      return stylus.Move(at.box, at.x, at.y, event);
    }
    case SDL_KEYDOWN:
      if (TogglesFullscreen(host.key.keysym.sym, host.key.keysym.mod)) {
        if (!host.key.repeat) window.ToggleFullscreen();
        return false;
      }
      return keyboard.Press(host.key.keysym.sym, host.key.keysym.mod, host.key.repeat != 0, event);
    case SDL_KEYUP:
      return keyboard.Release(host.key.keysym.sym, event);
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(host.window, event);
    case SDL_QUIT:
      event = Simple(InputEvent::Quit);
      return true;
    default:
      return false;
  }
}

bool DesktopBackend::TranslateWindowEvent(const SDL_WindowEvent& host, InputEvent& event) {
  switch (host.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event = Simple(InputEvent::FocusLost);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event = Simple(InputEvent::FocusGained);
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The game does not draw while it is in the background, so the last
      // frame is painted again here.
      window.Redraw();
      clock.Wake();
      return false;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      realTime.FollowDisplay();
      clock.Wake();
      return false;
    default:
      return false;
  }
}

bool DesktopBackend::OpenDisplay() { return window.IsOpen(); }

void DesktopBackend::Present(const uint16_t* pixels, int width, int height) {
  if (window.Present(pixels, width, height)) clock.Wake();
}

void DesktopBackend::PlaySound(const std::string& hostPath) { sound.Play(hostPath); }

// One copy per user of the game: the names of its window add nothing.
CopyClaim DesktopBackend::ClaimCopy(const std::wstring&, const std::wstring&) {
  return registry.Claim();
}

void DesktopBackend::RaiseOtherCopy() { registry.RaiseOtherCopy(); }

void DesktopBackend::PublishCopy(const std::wstring&, const std::wstring&) {
  registry.Publish();
}

}  // namespace platform::desktop
