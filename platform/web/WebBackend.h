// The game in a browser tab. The game's own loop runs unchanged under
// ASYNCIFY, on the paced clock every real-time host shares: a Sleep that
// finds the game caught up hands control back to the browser until the next
// animation frame or input, which the page queues meanwhile; the backend
// drains that queue when the game polls. The page (page/page.js) owns the
// canvas, the listeners and Web Audio; this only translates, the device's
// rules live in the core.
#pragma once

#include <memory>
#include <vector>

#include "PageInput.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "port/FrameChanges.h"
#include "port/PacedClock.h"

namespace platform::web {

// The page's animation frames are the display's refreshes; a hidden page has
// none, and wakes the game only now and then, so that it pauses. On a still
// screen the page asks for none either: a timer wakes the game at the idle
// beat.
// Each wait also tells the page the game's clock and how many sleeps have
// moved it, which the browser tests read.
class PageHost : public port::RealTimeHost {
 public:
  double Now() override;
  bool Passed() override;
  bool Wait(double until) override;
  void Slept(uint32_t ticks) {
    clock = ticks;
    ++sleeps;
  }

 private:
  uint32_t clock = 0;
  double sleeps = 0;
};

// The artwork is in the page's file system, which the C library reads, and
// stderr is the browser's console.
class WebBackend : public process::ProcessBackend {
 public:
  explicit WebBackend(port::KeyMap keys);

  Result OpenWindow(int width, int height) override;
  uint32_t Ticks() override { return clock.Ticks(); }
  void Sleep(uint32_t milliseconds) override {
    realTime.Slept(clock.Ticks());
    clock.Sleep(milliseconds);
  }
  bool BeginFrame() override { return clock.BeginFrame(); }
  bool PollInput(InputEvent& event) override;
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  std::string ExecutablePath() override;
  void Report(const std::string& message) override;
  Result DecodeImage(const std::vector<uint8_t>& file, ImageType type,
                     DecodedImage& image) override;

 private:
  // The viewport changed: fit the screen again and move the canvas there.
  void Relayout(double cssWidth, double cssHeight);

  PageHost realTime;
  port::PacedClock clock;
  PageInput input;
  port::KeyMap keys;
  std::unique_ptr<port::ShownFrame> shown;
  std::vector<uint8_t> rgba;  // the frame on show, as the canvas takes it
};

// The keys the page's address asks for: the handheld's with "keys=device" in
// its query, the player's otherwise.
port::KeyMap PageKeyMap();

// Tells the page that the game has ended, so it offers another go.
void ShowEnded();

}  // namespace platform::web
