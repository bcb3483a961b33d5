// What the device showed during a run, as the recorder and the player both
// see it: frames presented, sounds started, and when a checkpoint is due.
// Both sides make the same decisions from the same answers, so their
// checkpoints fall at the same call.
#pragma once

#include <cstdint>
#include <string>

#include "ReplayFile.h"

namespace platform::replay {

class Observer {
 public:
  Observer(uint32_t start, const std::string& executablePath);

  void Ticked(uint32_t tick) { last = tick; }
  // A second of game time since the last checkpoint.
  bool SecondPassed() const { return static_cast<int32_t>(last - since) >= int32_t{kSegmentMs}; }
  // True for the first frame: its checkpoint tells a different artwork
  // from a different run.
  bool Presented() { return ++frames == 1; }
  void SoundStarted(const std::string& hostPath);
  // The checkpoint of now; the next second counts from here.
  Checkpoint Take();

  uint32_t Frames() const { return frames; }
  uint32_t Sounds() const { return sounds; }
  uint32_t LastTick() const { return last; }

 private:
  uint32_t last;
  uint32_t since;
  uint32_t frames = 0;
  uint32_t sounds = 0;
  uint64_t soundHash;
  std::string folder;  // sounds are named from here, wherever the game ran
};

}  // namespace platform::replay
