// The game on a Linux desktop: an SDL window for the device screen, the mouse
// as the stylus, the keyboard through the port's key map (Escape's pause, or
// the handheld's keys), SDL audio for the sound and a per-user socket for the
// one-copy rule. Everything here only
// translates; the device's rules live in the core.
#pragma once

#include <SDL_events.h>

#include <utility>

#include "CopyRegistry.h"
#include "DesktopWindow.h"
#include "Keyboard.h"
#include "SoundPlayer.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "port/PacedClock.h"
#include "port/RefreshBeat.h"
#include "port/Stylus.h"

namespace platform::desktop {

// The window as the paced clock's real-time host sees it: a steady beat at the
// display's rate (or the idle beat, on a still screen), slept to in SDL's
// own wait for events, so that input wakes the game at once.
class WindowHost : public port::RealTimeHost {
 public:
  explicit WindowHost(const DesktopWindow& window) : window(window) {}
  // The window opened or moved to another display: the beat follows that
  // display's rate.
  void FollowDisplay() { beat = port::RefreshBeat(window.RefreshRate()); }
  double Period() const { return beat.Period(); }
  double Now() override { return process::PreciseMilliseconds(); }
  bool Passed() override { return beat.Passed(Now()); }
  bool Wait(double until) override;
  // Whether a wait has asked the window system for input since this was
  // last asked.
  bool TakeAsked() { return std::exchange(asked, false); }

 private:
  const DesktopWindow& window;
  port::RefreshBeat beat{0};
  bool asked = false;
};

class DesktopBackend : public process::ProcessBackend {
 public:
  explicit DesktopBackend(port::KeyMap keys);

  Result OpenWindow(int width, int height) override;
  const WindowHost& RealTime() const { return realTime; }
  void RaiseWindow() override;
  uint32_t Ticks() override;
  void Sleep(uint32_t milliseconds) override;
  bool PollInput(InputEvent& event) override;
  bool OpenDisplay() override;
  bool BeginFrame() override { return window.IsOpen() && clock.BeginFrame(); }
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  CopyClaim ClaimCopy(const std::wstring&, const std::wstring&) override;
  void RaiseOtherCopy() override;
  void PublishCopy(const std::wstring&, const std::wstring&) override;
  std::string ExecutablePath() override;
  Result DecodeImage(const std::vector<uint8_t>& file, ImageType type,
                     DecodedImage& image) override {
    return DecodeWithSdlImage(file, type, image);
  }

 private:
  // The next host input that means something to the game.
  bool NextInput(InputEvent& event);
  // Whether the host event means something to the game, and what.
  bool Translate(const SDL_Event& host, InputEvent& event);
  bool TranslateWindowEvent(const SDL_WindowEvent& host, InputEvent& event);

  uint32_t lastPump = 0;  // when the window system was last asked for input
  DesktopWindow window;
  WindowHost realTime{window};
  port::PacedClock clock;
  SoundPlayer sound;
  port::Stylus stylus;
  Keyboard keyboard;
  // Declared last, so it goes first: a copy started while this one closes
  // opens its own window instead of asking a closing one to come forward.
  CopyRegistry registry;
};

}  // namespace platform::desktop
