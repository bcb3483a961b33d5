// The simulated device: a virtual tick count that moves only when the game
// sleeps, input that a test or a script queues, and fault switches. Tests use
// it in-process; game-sim drives it from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/process.h"

namespace platform::sim {

struct Options {
  uint32_t startTick = 100000;  // the tick count at power-on
  uint32_t step = 1;            // virtual milliseconds one Sleep(1) lasts
  bool noDisplay = false;       // GXOpenDisplay fails
  bool noWindow = false;        // CreateWindowExW fails
  bool otherCopy = false;       // another copy's window exists
};

class Simulator : public platform::process::ProcessBackend {
 public:
  explicit Simulator(const Options& options = Options());

  // ---- Test controls
  uint32_t Now() const { return clock; }
  void SetNow(uint32_t tick) { clock = tick; }
  // Moves the clock by this many milliseconds (a Sleep moves it by its
  // argument times the step), running scheduled actions that fall due.
  void Advance(uint32_t milliseconds);
  // Input delivered at the game's next look at its queue.
  void Queue(const platform::InputEvent& event);
  // An action run once the clock reaches tick (at a Sleep or a queue look),
  // with the clock standing at that tick when a Sleep passes it. Reached
  // means at most 2^31 - 1 ms past, so ticks across the 2^32 wrap work.
  // Actions due together run in the order they were added.
  void At(uint32_t tick, std::function<void()> action);
  // Forgets every action not yet run.
  void DropActions() { scheduled.clear(); }
  // GXBeginDraw fails for the next n frames.
  void FailBeginDraw(int frames) { beginDrawFailures = frames; }
  // Frames presented so far, and how many times the other copy was raised.
  int Frames() const { return frames; }
  int OtherCopyRaises() const { return raises; }
  // The host path GetModuleFileNameW reports (default: this process's).
  void SetExecutablePath(const std::string& path) { executable = path; }
  // Every Report so far, in order; each was also said on stderr.
  const std::vector<std::string>& Reports() const { return reports; }

  // ---- Backend
  platform::Result OpenWindow(int width, int height) override;
  uint32_t Ticks() override { return clock; }
  void Sleep(uint32_t milliseconds) override;
  bool PollInput(platform::InputEvent& event) override;
  bool OpenDisplay() override { return !options.noDisplay; }
  bool BeginFrame() override;
  void Present(const uint16_t* pixels, int width, int height) override;
  platform::CopyClaim ClaimCopy(const std::wstring&, const std::wstring&) override {
    return {options.otherCopy ? platform::CopyClaim::kHeldByOther : platform::CopyClaim::kClaimed,
            {}};
  }
  void RaiseOtherCopy() override { ++raises; }
  std::string ExecutablePath() override;
  void Report(const std::string& message) override;
  platform::Result DecodeImage(const std::vector<uint8_t>& file, platform::ImageType type,
                               platform::DecodedImage& image) override {
    // SDL2_image where the build has it: its JPEG pixels are the desktop's.
#ifdef SKYFALL_SIM_DECODES_WITH_STB
    return platform::DecodeWithStbImage(file, type, image);
#else
    return platform::DecodeWithSdlImage(file, type, image);
#endif
  }

 private:
  struct Scheduled {
    uint32_t tick;
    uint64_t order;
    std::function<void()> action;
  };

  void MoveClock(uint64_t milliseconds);
  void RunDueActions();
  // The action due first (the earliest tick, then the earliest added).
  std::vector<Scheduled>::iterator NextAction();

  Options options;
  uint32_t clock;
  uint64_t nextOrder = 0;
  std::vector<Scheduled> scheduled;
  std::deque<platform::InputEvent> input;
  int beginDrawFailures = 0;
  int frames = 0;
  int raises = 0;
  std::string executable;
  std::vector<std::string> reports;
};

}  // namespace platform::sim
