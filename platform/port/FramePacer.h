// Tells when the window can show a new picture: once per refresh of the
// display. The main loop updates every millisecond and would draw as often;
// until a picture is due the display says it cannot be drawn, so the game
// draws what the window shows and nothing more.
#pragma once

#include <chrono>

namespace platform::port {

class FramePacer {
 public:
  explicit FramePacer(int refreshRate);

  // Whether a refresh has passed since the last picture.
  bool Due() const;
  // A picture was shown, or found to be the one already shown.
  void Shown();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period;
  Clock::time_point lastFrame;
};

}  // namespace platform::port
