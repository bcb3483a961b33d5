// The game on a Linux desktop: an SDL window for the device screen, the mouse
// as the stylus, the keyboard's matching keys as hardware keys, SDL audio for
// the sound and a per-user socket for the one-copy rule. Everything here only
// translates; the device's rules live in the core.
#pragma once

#include <SDL_events.h>

#include "DesktopWindow.h"
#include "InstanceRegistry.h"
#include "Keyboard.h"
#include "SoundPlayer.h"
#include "platform/backend.h"
#include "platform/host.h"
#include "port/Stylus.h"

namespace platform::desktop {

class DesktopBackend : public host::HostBackend {
 public:
  DesktopBackend();

  bool OpenWindow(int width, int height) override;
  std::string WindowError() override;
  void RaiseWindow() override;
  uint32_t Ticks() override;
  void Sleep(uint32_t milliseconds) override;
  bool PollInput(InputEvent& event) override;
  bool OpenDisplay() override;
  bool BeginFrame() override { return window.ReadyForFrame(); }
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  bool OtherInstanceExists() override;
  void RaiseOtherInstance() override;
  void ClaimInstance() override;
  std::string ExecutablePath() override;
  bool DecodeImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image,
                   std::string& error) override {
    return DecodeWithSdlImage(file, type, image, error);
  }

 private:
  // Whether the host event means something to the game, and what.
  bool Translate(const SDL_Event& host, InputEvent& event);
  bool TranslateWindowEvent(const SDL_WindowEvent& host, InputEvent& event);

  uint32_t lastPump = 0;  // when the window system was last asked for input
  DesktopWindow window;
  SoundPlayer sound;
  port::Stylus stylus;
  Keyboard keyboard;
  // Declared last, so it goes first: a copy started while this one closes
  // opens its own window instead of asking a closing one to come forward.
  InstanceRegistry registry;
};

}  // namespace platform::desktop
