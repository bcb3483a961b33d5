// Replays: a run recorded at the backend boundary, and played back on any
// device. Every answer the outside world gives the game passes through the
// backend, so recording those answers and checking what was drawn and heard
// repeats a run to the bit without the game or the core knowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::replay {

struct Recording {
  // The backend to install: it forwards every call to the one it wraps and
  // writes the answers to the file as it goes, a second of game time at a
  // time. Dropping it finishes the file.
  std::unique_ptr<Backend> backend;
  // Ends the file with a last checkpoint and the end mark while the backend
  // is still installed; fails when the file could not be written in full,
  // with the sentence to say ("cannot write replay FILE: reason"). A file
  // that reached the size cap a replay may have is no failure: it ends as a
  // replay cut short, and the backend's Report says so when it happens.
  std::function<Result()> finish;
};

// Wraps `inner` to record into `out`, which is flushed a second of game
// time at a time (and after the header and the end mark). The recording
// stops at `largest` bytes, at most the cap a replay file has, as at that
// cap.
Recording RecordInto(std::unique_ptr<std::ostream> out, std::unique_ptr<Backend> inner,
                     size_t largest);

// Wraps `inner` to record into `file`. Fails, with the reason, when the file
// cannot be written. The core's trace asks the backend nothing, so whether
// it is on makes no difference to a recording.
Result StartRecording(const std::string& file, std::unique_ptr<Backend> inner,
                      Recording& recording);

class Viewer;

struct PlayOptions {
  // A watched replay: paced to real time at the viewer's speed, paused,
  // stepped and sought by it (platform/replay/Viewer.h).
  Viewer* viewer = nullptr;
  // Called with each tick count answered, in game milliseconds since the
  // recording began.
  std::function<void(uint32_t elapsed)> onTick;
};

// Plays the replay in `file` with the game, on `screen` (which shows the
// frames, plays the sounds, decodes the images and names the executable),
// as many times from its start as the viewer seeks back.
// Says on out "replay matches: F frames, T virtual ms, S sounds" (0),
// "replay diverged at frame N (tick T): ..." (1), or on err, in the
// program's own line, why the file was refused (2).
int PlayReplay(const std::string& file, std::unique_ptr<Backend> screen,
               const PlayOptions& options, std::ostream& out, std::ostream& err,
               const std::function<int()>& game);

}  // namespace platform::replay
