// The clock the game reads on a real-time host, and when it may draw. The
// game sees every millisecond, as on the device and in game-sim: its clock
// moves with its own Sleep, one millisecond at a time. While it is behind
// real time, Sleep returns at once and the missed milliseconds run back to
// back; once it has caught up, one frame may be drawn per display refresh,
// and the host sleeps until the next refresh or the next input, whichever
// comes first. So the host wakes once a refresh (and once an input), not
// once a millisecond, and the game still plays every millisecond. On a
// still screen the idle beat lets it wake a few times a second instead.
#pragma once

#include <cstdint>

#include "IdleBeat.h"

namespace platform::port {

// What the paced clock asks of the host it runs on.
class RealTimeHost {
 public:
  virtual ~RealTimeHost() = default;
  // Real time in milliseconds, steady, with their fraction; any start.
  virtual double Now() = 0;
  // Whether a display refresh has passed since this last said so (or since
  // the start).
  virtual bool Passed() = 0;
  // Sleeps until the next display refresh, or until `until` where that is
  // later (the idle beat's next frame), or until the next input, whichever
  // comes first; true when input woke it.
  virtual bool Wait(double until) = 0;
};

class PacedClock {
 public:
  // Without `slows`, every refresh may draw however still the screen is.
  explicit PacedClock(RealTimeHost& host, bool slows = true);

  // GetTickCount: the milliseconds the game has slept through, from the
  // host's time at the start.
  uint32_t Ticks() const { return ticks; }
  // Sleep: the game's clock moves on; the host waits only when the game is
  // ahead of real time. More than the device's kStalledMs behind, the host
  // was stopped (the machine slept, the page was hidden): the clock jumps
  // over the gap instead of racing through it, and the game pauses.
  void Sleep(uint32_t milliseconds);
  // GXBeginDraw: whether a frame may be drawn now, once the game has caught
  // up with real time, a refresh has passed since the last one and, on a
  // still screen, the idle beat has come.
  bool BeginFrame();
  // Input, a change of focus or window, or a frame that changed what is
  // shown: every refresh may draw again.
  void Wake() { idle.Wake(host.Now()); }

 private:
  // Real milliseconds the game has not yet played (below 0: ahead).
  double Behind() const;
  void Move(uint64_t milliseconds);

  RealTimeHost& host;
  IdleBeat idle;
  double start;         // real time when the game's clock started
  uint64_t played = 0;  // milliseconds the game's clock has moved since
  uint32_t ticks;
};

}  // namespace platform::port
