#include "Player.h"

#include "platform/core.h"

namespace platform::replay {

Player::Player(const Replay& replay, std::unique_ptr<Backend> screen,
               const PlayOptions& options, bool rerun)
    : Forwarding(std::move(screen)), replay(replay), options(options), rerun(rerun),
      observer(replay.header.start, inner->ExecutablePath()) {
  if (replay.segments.empty()) {
    Stop(Outcome::EndsEarly, "the file stops before its first checkpoint");
  } else {
    answers = Answers(&replay.segments[0]);
  }
}

// The recorded answer, with the recorded reason when it was a failure.
platform::Result Player::OpenWindow(int width, int height) {
  platform::Result shown = rerun ? platform::Result() : inner->OpenWindow(width, height);
  if (!Flag(kOpenWindow)) return platform::Result::Failure(Text(kWindowError));
  if (!shown.ok) Stop(Outcome::Stopped, "no window to show it in: " + shown.reason);
  return {};
}

bool Player::OpenDisplay() {
  if (!rerun) inner->OpenDisplay();
  return Flag(kOpenDisplay);
}

CopyClaim Player::ClaimCopy(const std::wstring& className, const std::wstring& title) {
  if (Flag(kOtherCopy)) return {CopyClaim::kHeldByOther, {}};
  // Played again from its start (a seek back), this copy holds the claim
  // its first run took, and has published it.
  if (rerun) return here = {CopyClaim::kClaimed, {}};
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
  if (here.outcome == CopyClaim::kClaimed && !rerun) inner->PublishCopy(className, title);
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
  uint32_t elapsed = Elapsed();
  if (options.viewer) Watch(elapsed);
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
  if (Shows()) inner->Present(pixels, width, height);
  if (observer.Presented() && outcome == Outcome::Playing) Checkpoint();
  if (options.viewer && outcome == Outcome::Playing) options.viewer->Presented(Elapsed());
}

void Player::PlaySound(const std::string& hostPath) {
  PassOldReadings(1);
  if (Shows()) inner->PlaySound(hostPath);
  observer.SoundStarted(hostPath);
}

// Waits until the viewer lets the game go on to this time. It waits in the
// screen's own sleep: on a paced clock that returns at once while the
// screen is behind real time and otherwise sleeps to its next refresh or
// input, and in a browser tab that is what gives the page its turn. The
// screen's input is looked at meanwhile, so a paused replay can be closed.
void Player::Watch(uint32_t elapsed) {
  Viewer& viewer = *options.viewer;
  for (;;) {
    if (viewer.Rewinds()) return Stop(Outcome::Rewound, "played again from its start");
    if (viewer.MayPlay(elapsed)) return;
    inner->Sleep(1);
    if (ViewerQuits()) return Stop(Outcome::Stopped, "stopped by the viewer");
  }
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
