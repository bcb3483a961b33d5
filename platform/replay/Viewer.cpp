#include "Viewer.h"

#include <algorithm>

#include "ReplayFile.h"

namespace platform::replay {

namespace {

// What a time bar shows: whole seconds.
bool SameBar(const Viewer::Status& one, const Viewer::Status& other) {
  return one.at / 1000 == other.at / 1000 && one.total == other.total &&
         one.paused == other.paused && one.speed == other.speed;
}

}  // namespace

Viewer::Viewer(std::function<uint32_t()> clock, std::function<void(const Status&)> told)
    : clock(std::move(clock)), told(std::move(told)) {}

void Viewer::TogglePause() {
  status.paused = !status.paused;
  stepping = false;
  Anchor(played);
  Tell();
}

void Viewer::StepForward() {
  status.paused = true;
  stepping = true;
  Tell();
}

void Viewer::StepBack() {
  status.paused = true;
  SeekTo(frameBefore);
}

void Viewer::SetSpeed(int index) {
  if (index < 0 || index >= kSpeedCount) return;
  Anchor(played);
  status.speed = index;
  Tell();
}

void Viewer::SeekTo(int64_t at) {
  target = static_cast<uint32_t>(std::clamp<int64_t>(at, 0, status.total));
  seeking = true;
  stepping = false;
}

void Viewer::SeekBy(int32_t by) { SeekTo(int64_t{seeking ? target : played} + by); }

Viewer::Status Viewer::Now() const {
  Status now = status;
  now.at = played;
  return now;
}

void Viewer::Begin(uint32_t total) {
  status.total = total;
  played = 0;
  lastFrame = frameBefore = 0;
  framed = false;
  Anchor(0);
}

bool Viewer::MayPlay(uint32_t elapsed) {
  if (Rewinds()) return false;
  if (seeking && elapsed < target) {
    played = elapsed;
    return true;
  }
  if (seeking) {
    // There: shown from here on, and when paused, with the frame of here.
    seeking = false;
    stepping = status.paused;
    Anchor(elapsed);
  }
  // Before its first frame a run has no picture to hold still, and a page
  // is not open to wait in.
  bool may = status.paused && framed ? stepping : elapsed <= Reached(elapsed);
  if (may) played = elapsed;
  Tell();
  return may;
}

void Viewer::Presented(uint32_t elapsed) {
  frameBefore = lastFrame;
  lastFrame = elapsed;
  framed = true;
  if (!seeking) stepping = false;
}

void Viewer::Anchor(uint32_t at) {
  anchorGame = at;
  anchorReal = clock();
}

// The game time real time has reached since the anchor. A leap of the
// recorded clock beyond a real run's longest wait is cut to that wait.
uint64_t Viewer::Reached(uint32_t wanted) {
  uint64_t real = static_cast<uint32_t>(clock() - anchorReal);
  uint64_t reached = anchorGame + real * kSpeeds[status.speed] / kSpeeds[kRealSpeed];
  if (wanted > reached + kLongestWaitMs) {
    anchorGame += static_cast<uint32_t>(wanted - reached - kLongestWaitMs);
    reached = wanted - kLongestWaitMs;
  }
  return reached;
}

void Viewer::Tell() {
  if (seeking) return;
  status.at = played;
  if (toldOnce && SameBar(status, last)) return;
  toldOnce = true;
  last = status;
  if (told) told(status);
}

}  // namespace platform::replay
