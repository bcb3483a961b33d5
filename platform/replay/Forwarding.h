// A backend that hands every call to another one: the shape of the replay's
// recorder and player, which change a few answers and must pass on all the
// rest, including any the interface gains later.
#pragma once

#include <memory>
#include <utility>

#include "platform/backend.h"

namespace platform::replay {

class Forwarding : public Backend {
 public:
  explicit Forwarding(std::unique_ptr<Backend> inner) : inner(std::move(inner)) {}

  Result OpenWindow(int width, int height) override { return inner->OpenWindow(width, height); }
  void RaiseWindow() override { inner->RaiseWindow(); }
  uint32_t Ticks() override { return inner->Ticks(); }
  void Sleep(uint32_t milliseconds) override { inner->Sleep(milliseconds); }
  bool PollInput(InputEvent& event) override { return inner->PollInput(event); }
  bool OpenDisplay() override { return inner->OpenDisplay(); }
  bool BeginFrame() override { return inner->BeginFrame(); }
  void Present(const uint16_t* pixels, int width, int height) override {
    inner->Present(pixels, width, height);
  }
  void PlaySound(const std::string& hostPath) override { inner->PlaySound(hostPath); }
  CopyClaim ClaimCopy(const std::wstring& className, const std::wstring& title) override {
    return inner->ClaimCopy(className, title);
  }
  void RaiseOtherCopy() override { inner->RaiseOtherCopy(); }
  void PublishCopy(const std::wstring& className, const std::wstring& title) override {
    inner->PublishCopy(className, title);
  }
  std::string ExecutablePath() override { return inner->ExecutablePath(); }
  Result ReadFile(const std::string& hostPath, size_t maxBytes,
                  std::vector<uint8_t>& data) override {
    return inner->ReadFile(hostPath, maxBytes, data);
  }
  Result DecodeImage(const std::vector<uint8_t>& file, ImageType type,
                     DecodedImage& image) override {
    return inner->DecodeImage(file, type, image);
  }
  void Report(const std::string& message) override { inner->Report(message); }

 protected:
  std::unique_ptr<Backend> inner;
};

}  // namespace platform::replay
