// The recording decorator (see platform/replay.h).
#pragma once

#include <memory>
#include <ostream>

#include "Observer.h"
#include "ReplayFile.h"
#include "platform/replay.h"

namespace platform::replay {

class Recorder : public Backend {
 public:
  Recorder(std::unique_ptr<Backend> inner, std::unique_ptr<std::ostream> out, bool tracing);
  ~Recorder() override { Finish(); }

  bool Finish();

  bool OpenWindow(int width, int height) override;
  std::string WindowError() override;
  void RaiseWindow() override { inner->RaiseWindow(); }
  uint32_t Ticks() override;
  void Sleep(uint32_t milliseconds) override { inner->Sleep(milliseconds); }
  bool PollInput(InputEvent& event) override;
  bool OpenDisplay() override { return Flag(kOpenDisplay, inner->OpenDisplay()); }
  bool BeginFrame() override { return Flag(kBeginFrame, inner->BeginFrame()); }
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  bool OtherInstanceExists() override;
  void RaiseOtherInstance() override { inner->RaiseOtherInstance(); }
  void ClaimInstance() override { inner->ClaimInstance(); }
  std::string ExecutablePath() override;
  bool DecodeImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image,
                   std::string& error) override {
    return inner->DecodeImage(file, type, image, error);
  }

 private:
  bool Flag(Flag kind, bool answer);
  std::string Text(Text kind, std::string answer);
  void Checkpoint();

  std::unique_ptr<Backend> inner;
  std::unique_ptr<std::ostream> out;
  uint32_t previous;
  Observer observer;
  Segment segment;
  bool finished = false;
};

}  // namespace platform::replay
