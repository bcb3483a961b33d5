// Keeps presentation at the display's refresh rate when the renderer does not
// wait for the vertical blank itself (no vsync, as under Xvfb): the main loop
// draws as often as it is let, and must not keep a core busy doing so.
#pragma once

#include <chrono>

namespace platform::desktop {

class FramePacer {
 public:
  explicit FramePacer(int refreshRate);

  // Called after each frame is shown: waits until the next frame is due.
  // With vsync the wait is already over by the time it is called.
  void Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period;
  Clock::time_point lastFrame;
};

}  // namespace platform::desktop
