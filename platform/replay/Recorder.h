// The recording decorator (see platform/replay.h).
#pragma once

#include <memory>
#include <ostream>

#include "Forwarding.h"
#include "Observer.h"
#include "ReplayFile.h"
#include "platform/replay.h"

namespace platform::replay {

class Recorder : public Forwarding {
 public:
  // The file stops at `largest` bytes, at most kLargestFile.
  Recorder(std::unique_ptr<Backend> inner, std::unique_ptr<std::ostream> out, size_t largest);
  ~Recorder() override { Finish(); }

  // Ends the file; fails, with why, when something written was lost.
  Result Finish();

  Result OpenWindow(int width, int height) override;
  uint32_t Ticks() override;
  bool PollInput(InputEvent& event) override;
  bool OpenDisplay() override { return Flag(kOpenDisplay, inner->OpenDisplay()); }
  bool BeginFrame() override { return Flag(kBeginFrame, inner->BeginFrame()); }
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  CopyClaim ClaimCopy(const std::wstring& className, const std::wstring& title) override;
  std::string ExecutablePath() override;

 private:
  bool Flag(Flag kind, bool answer);
  std::string Text(Text kind, std::string answer);
  void Checkpoint();
  // Leaves room for `after` more bytes under the cap: the end mark's, until
  // it is written.
  void Write(const std::string& text, size_t after);
  // No more seconds are written, for the reason reported.
  void Stop(const std::string& why);

  std::unique_ptr<std::ostream> out;
  size_t largest;
  size_t written = 0;
  bool full = false;         // stopped: no more seconds are written
  std::string failure;       // why the first write failed
  uint32_t previous;
  uint32_t start;  // the tick count the recording began at
  Observer observer;
  Segment segment;
  uint32_t inputs = 0;  // in the segment
  bool finished = false;
};

}  // namespace platform::replay
