// When a still screen may be drawn. While input comes or the picture
// changes, every refresh may draw; after a still second (no input, no
// changed frame) the beat slows step by step, each gap twice the last, to a
// few a second, so a screen that shows nothing new costs next to nothing.
// Input, a change of focus or window, or a changed frame brings back every
// refresh at once. Only drawing slows: the game's clock still moves a
// millisecond at a time, the missed ones running back to back on waking.
#pragma once

namespace platform::port {

class IdleBeat {
 public:
  // Times are real milliseconds of the host's steady clock. Off, the beat
  // never slows (the baseline the measurements compare against).
  IdleBeat(double now, bool slows);

  // Input, a change of focus or window, a changed frame: every refresh may
  // draw, for a still second from now.
  void Wake(double now);
  // Whether a frame may be drawn at now. Past the still second, once per
  // beat: a yes takes that beat's frame.
  bool Take(double now);
  // When the host next wakes for a frame: the next beat, skipping those that
  // went by unused (the game in the background draws nothing); at or before
  // now while every refresh may draw.
  double Until(double now);

  // The longest gap between two frames: a change that comes with no input
  // is shown at most this (and the few milliseconds the game takes to catch
  // up) late. A quarter second, less room for a timer that fires late.
  static constexpr double kSlowestGapMs = 240;

 private:
  void Skip(double now);

  bool slows;
  double stillFrom = 0;  // when the still second ends
  double next = 0;       // when the next beat's frame may be drawn
  double gap = 0;        // from that beat to the one after
};

}  // namespace platform::port
