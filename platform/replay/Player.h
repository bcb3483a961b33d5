// The replaying backend: the game's questions are answered from a replay,
// while `screen` shows what is drawn, plays what is heard, decodes the
// images and names the executable, whose folder holds the artwork.
#pragma once

#include <memory>

#include "Answers.h"
#include "Forwarding.h"
#include "Observer.h"
#include "ReplayFile.h"
#include "Viewer.h"
#include "platform/replay.h"

namespace platform::replay {

// `screen` is the backend it forwards to. A watched replay is paced and
// steered by the options' viewer, and a seek back ends the run as Rewound,
// to be played again from its start on the same screen: `rerun` then, and
// the screen's window and display, open already, are not opened again.
class Player : public Forwarding {
 public:
  enum class Outcome { Playing, Matched, Diverged, EndsEarly, Stopped, Rewound };

  Player(const Replay& replay, std::unique_ptr<Backend> screen, const PlayOptions& options,
         bool rerun);

  // The game has ended: checks the last checkpoint.
  void Finish();
  Outcome Result() const { return outcome; }
  const std::string& What() const { return what; }
  const Observer& Seen() const { return observer; }
  const Header& Recorded() const { return replay.header; }
  // The screen, for the next run; the player is done with it.
  std::unique_ptr<Backend> TakeScreen() { return std::move(inner); }

  platform::Result OpenWindow(int width, int height) override;
  uint32_t Ticks() override;
  bool PollInput(InputEvent& event) override;
  bool OpenDisplay() override;
  bool BeginFrame() override { return Flag(kBeginFrame); }
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  // A run that held the claim is played only by a copy that holds it here:
  // the game then takes log.txt, which is otherwise another copy's.
  CopyClaim ClaimCopy(const std::wstring& className, const std::wstring& title) override;
  // The recorded answer is used up, but the game finds its files beside
  // this program, wherever the recording was made.
  std::string ExecutablePath() override;
  // The recorded ticks are the clock, and a watched replay keeps its pace
  // with its viewer.
  void Sleep(uint32_t) override {}
  // The other copy of a recorded refusal is not here; the one that holds the
  // claim here is.
  void RaiseOtherCopy() override;
  void PublishCopy(const std::wstring& className, const std::wstring& title) override;

 private:
  bool Flag(replay::Flag kind);
  std::string Text(replay::Text kind);
  void RanOut(const char* call);
  void Checkpoint();
  std::string Difference(const replay::Checkpoint& recorded, const replay::Checkpoint& seen) const;
  void Stop(Outcome why, const std::string& text);
  uint32_t Elapsed() const { return observer.LastTick() - replay.header.start; }
  void Watch(uint32_t elapsed);
  bool Shows() const { return !options.viewer || options.viewer->Shows(); }
  bool ViewerQuits();
  void PassOldReadings(int count);

  const Replay& replay;
  PlayOptions options;
  bool rerun;
  Observer observer;
  size_t current = 0;  // the segment being played
  Answers answers;
  Outcome outcome = Outcome::Playing;
  std::string what;
  bool quitSent = false;
  // This copy's claim, once the replay has needed it: a run played again
  // from its start keeps the one its first run took.
  CopyClaim here{CopyClaim::kImpossible, "not asked"};
};

}  // namespace platform::replay
