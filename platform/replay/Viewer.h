// What a watcher steers while a replay plays: pause, speed, a frame at a
// time, and a seek to any second. A seek plays the game on at full speed
// without showing it, from where it is or, for a point behind, from its
// start: the game cannot go back, and every frame is checked either way.
// Times are game milliseconds since the recording began.
#pragma once

#include <cstdint>
#include <functional>

namespace platform::replay {

class Viewer {
 public:
  // The speeds, in quarters of real time, chosen by number: 1/4x, 1x, 2x, 8x.
  static constexpr int kSpeeds[] = {1, 4, 8, 32};
  static constexpr int kSpeedCount = sizeof kSpeeds / sizeof kSpeeds[0];
  static constexpr int kRealSpeed = 1;  // the index of 1x

  struct Status {
    uint32_t at = 0;     // the game time on show
    uint32_t total = 0;  // the recording's length
    bool paused = false;
    int speed = kRealSpeed;
  };

  // `clock` is real milliseconds; `told` hears the status whenever what a
  // time bar shows of it changes (a second, a command), never during a seek.
  Viewer(std::function<uint32_t()> clock, std::function<void(const Status&)> told);

  // ---- The watcher's commands
  void TogglePause();
  // Pauses, and shows the next frame or the one before the frame on show.
  void StepForward();
  void StepBack();
  void SetSpeed(int index);  // an index into kSpeeds; others are ignored
  void SeekTo(int64_t at);   // kept within the recording
  void SeekBy(int32_t by);  // from the seek's target while one is under way
  // The status, at the game time the game last went on to.
  Status Now() const;

  // ---- The player's side
  // A run of the game from its start, in a recording `total` ms long.
  void Begin(uint32_t total);
  // Whether the game may go on to game time `elapsed` now; a caller that
  // hears no waits and asks again.
  bool MayPlay(uint32_t elapsed);
  // Frames and sounds reach the screen: not while seeking.
  bool Shows() const { return !seeking; }
  // The seek is to a point this run has passed: the game must start again.
  bool Rewinds() const { return seeking && target < played; }
  // The game presented a frame at game time `elapsed`, shown or not.
  void Presented(uint32_t elapsed);

 private:
  // Real time runs the game from here at the chosen speed.
  void Anchor(uint32_t at);
  uint64_t Reached(uint32_t wanted);
  void Tell();

  std::function<uint32_t()> clock;
  std::function<void(const Status&)> told;
  Status status;
  Status last;          // what `told` heard last
  bool toldOnce = false;
  uint32_t played = 0;  // the game time the game last went on to
  uint32_t anchorGame = 0;
  uint32_t anchorReal = 0;
  bool stepping = false;  // paused, until the next frame
  bool seeking = false;
  uint32_t target = 0;
  bool framed = false;  // this run has presented a frame
  uint32_t lastFrame = 0;
  uint32_t frameBefore = 0;
};

}  // namespace platform::replay
