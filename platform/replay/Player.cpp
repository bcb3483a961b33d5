#include "Player.h"

#include "platform/core.h"
#include "platform/process.h"

namespace platform::replay {

Player::Player(Replay replay, std::unique_ptr<Backend> screen, const PlayOptions& options)
    : Forwarding(std::move(screen)), replay(std::move(replay)), options(options),
      observer(this->replay.header.start, this->inner->ExecutablePath()),
      realStart(process::Milliseconds()) {
  if (this->replay.segments.empty()) {
    Stop(Outcome::EndsEarly, "the file stops before its first checkpoint");
  } else {
    answers = Answers(&this->replay.segments[0]);
  }
}

// The recorded answer, with the recorded reason when it was a failure.
platform::Result Player::OpenWindow(int width, int height) {
  platform::Result shown = inner->OpenWindow(width, height);
  if (!Flag(kOpenWindow)) return platform::Result::Failure(Text(kWindowError));
  if (!shown.ok) Stop(Outcome::Stopped, "no window to show it in: " + shown.reason);
  return {};
}

bool Player::OpenDisplay() {
  inner->OpenDisplay();
  return Flag(kOpenDisplay);
}

CopyClaim Player::ClaimCopy(const std::wstring& className, const std::wstring& title) {
  if (Flag(kOtherCopy)) return {CopyClaim::kHeldByOther, {}};
  here = inner->ClaimCopy(className, title);
  if (here.outcome == CopyClaim::kHeldByOther) {
    Stop(Outcome::Stopped, "the game is running; a replay plays only while it does not");
  } else if (here.outcome == CopyClaim::kImpossible) {
    Stop(Outcome::Stopped, here.reason);
  }
  return here;
}

void Player::RaiseOtherCopy() {
  if (here.outcome == CopyClaim::kHeldByOther) inner->RaiseOtherCopy();
}

void Player::PublishCopy(const std::wstring& className, const std::wstring& title) {
  if (here.outcome == CopyClaim::kClaimed) inner->PublishCopy(className, title);
}

std::string Player::ExecutablePath() {
  Text(kExecutablePath);
  return inner->ExecutablePath();
}

bool Player::Flag(replay::Flag kind) {
  bool answer = false;
  if (outcome == Outcome::Playing && !answers.Flag(kind, answer)) RanOut(CallName(kind));
  return answer;
}

std::string Player::Text(replay::Text kind) {
  std::string answer;
  if (outcome == Outcome::Playing && !answers.Text(kind, answer)) RanOut(CallName(kind));
  return answer;
}

uint32_t Player::Ticks() {
  if (outcome != Outcome::Playing) return observer.LastTick();
  uint32_t tick = 0;
  if (!answers.Tick(observer.LastTick(), tick)) {
    RanOut(kTicksName);
    return observer.LastTick();
  }
  observer.Ticked(tick);
  uint32_t elapsed = tick - replay.header.start;
  if (options.realTime) Pace(elapsed);
  if (options.onTick) options.onTick(elapsed);
  if (observer.SecondPassed()) Checkpoint();
  return tick;
}

bool Player::PollInput(InputEvent& event) {
  if (ViewerQuits()) Stop(Outcome::Stopped, "stopped by the viewer");
  if (outcome != Outcome::Playing) {
    // Whatever ended the replay, the game is asked to end too, once.
    if (quitSent) return false;
    quitSent = true;
    event = InputEvent{InputEvent::Quit};
    return true;
  }
  bool any = false;
  if (!answers.Input(any, event)) RanOut(kInputName);
  if (any) {
    bool focus = event.kind == InputEvent::FocusLost || event.kind == InputEvent::FocusGained;
    PassOldReadings(focus ? 2 : 1);
  }
  return any && outcome == Outcome::Playing;
}

// A version 1 file holds more tick counts than the game reads: the core of
// 1.0.0 read the clock for each message it posted (two for a change of
// focus: activate and focus) and each PlaySoundW (the game plays only
// files, which reach the backend): those answers are passed over where
// they were read.
void Player::PassOldReadings(int count) {
  if (replay.header.version != 1) return;
  for (int reading = 0; reading < count; ++reading) Ticks();
}

// The screen's own input is drained so its window stays alive; only a quit
// (closing the window, Escape) counts.
bool Player::ViewerQuits() {
  bool quits = false;
  InputEvent event;
  while (inner->PollInput(event)) {
    quits |= event.kind == InputEvent::Quit ||
             (event.kind == InputEvent::KeyDown && event.key == VK_ESCAPE);
  }
  return quits;
}

void Player::Present(const uint16_t* pixels, int width, int height) {
  inner->Present(pixels, width, height);
  if (observer.Presented() && outcome == Outcome::Playing) Checkpoint();
}

void Player::PlaySound(const std::string& hostPath) {
  PassOldReadings(1);
  inner->PlaySound(hostPath);
  observer.SoundStarted(hostPath);
}

// Waits until the host has caught up with the recorded clock, but a leap of
// that clock beyond a real run's longest wait is cut to that wait. It waits
// in the screen's own sleep: on a paced clock that returns at once while
// the screen is behind real time and otherwise sleeps to its next refresh
// or input, and in a browser tab that is what gives the page its turn.
void Player::Pace(uint32_t elapsed) {
  auto ahead = [&] {
    return static_cast<int32_t>(elapsed - (process::Milliseconds() - realStart));
  };
  int32_t lead = ahead();
  if (lead > int32_t{kLongestWaitMs}) realStart -= static_cast<uint32_t>(lead) - kLongestWaitMs;
  while (ahead() > 0) inner->Sleep(1);
}

void Player::RanOut(const char* call) {
  Stop(Outcome::Diverged,
       std::string("the game asked for ") + call + " more often than recorded");
}

void Player::Checkpoint() {
  std::string left = answers.Left();
  if (!left.empty()) {
    return Stop(Outcome::Diverged,
                "the game asked for " + left + " fewer times than recorded");
  }
  const replay::Checkpoint& recorded = replay.segments[current].checkpoint;
  replay::Checkpoint seen = observer.Take();
  if (!(recorded == seen)) return Stop(Outcome::Diverged, Difference(recorded, seen));
  if (++current < replay.segments.size()) {
    answers = Answers(&replay.segments[current]);
  } else if (replay.complete) {
    Stop(Outcome::Diverged, "the game went on after the recording ended");
  } else {
    Stop(Outcome::EndsEarly, "the file stops after this checkpoint");
  }
}

void Player::Finish() {
  if (outcome != Outcome::Playing) return;
  if (current + 1 != replay.segments.size() || !answers.Left().empty()) {
    return Stop(Outcome::Diverged, "the game ended before the recording did");
  }
  const replay::Checkpoint& recorded = replay.segments[current].checkpoint;
  replay::Checkpoint seen = observer.Take();
  if (!(recorded == seen)) return Stop(Outcome::Diverged, Difference(recorded, seen));
  if (!replay.complete) return Stop(Outcome::EndsEarly, "the file stops before its end mark");
  outcome = Outcome::Matched;
}

std::string Player::Difference(const replay::Checkpoint& recorded,
                               const replay::Checkpoint& seen) const {
  auto pair = [](uint32_t a, uint32_t b) {
    return std::to_string(a) + " recorded, " + std::to_string(b) + " replayed";
  };
  if (recorded.frame != seen.frame) return "frames drawn: " + pair(recorded.frame, seen.frame);
  if (recorded.tick != seen.tick) return "tick count: " + pair(recorded.tick, seen.tick);
  if (recorded.sounds != seen.sounds) {
    return "sounds started: " + pair(recorded.sounds, seen.sounds);
  }
  if (recorded.soundHash != seen.soundHash) return "a different sound, or at another tick";
  if (seen.frame == 1) {
    return "the first picture differs: is the artwork beside this program the one the run was "
           "recorded with?";
  }
  return "the picture differs";
}

void Player::Stop(Outcome why, const std::string& text) {
  if (outcome != Outcome::Playing) return;
  outcome = why;
  what = text;
}

}  // namespace platform::replay
