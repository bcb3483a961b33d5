// The game in a browser tab. The game's own loop runs unchanged under
// ASYNCIFY: Sleep and a presented frame hand control back to the browser
// (the frame until its next animation frame), which queues input meanwhile
// on the page side; the backend drains that queue when the game polls. The
// page (page/page.js) owns the canvas, the listeners and Web Audio; this
// only translates, the device's rules live in the core.
#pragma once

#include <vector>

#include "PageInput.h"
#include "platform/backend.h"
#include "platform/host.h"

namespace platform::web {

// The artwork is in the page's file system, which the C library reads, and
// stderr is the browser's console.
class WebBackend : public host::HostBackend {
 public:
  bool OpenWindow(int width, int height) override;
  uint32_t Ticks() override;
  void Sleep(uint32_t milliseconds) override;
  bool PollInput(InputEvent& event) override;
  void Present(const uint16_t* pixels, int width, int height) override;
  void PlaySound(const std::string& hostPath) override;
  std::string ExecutablePath() override;
  bool DecodeImage(const std::vector<uint8_t>& file, ImageType type, DecodedImage& image,
                   std::string& error) override;

 private:
  // The viewport changed: fit the screen again and move the canvas there.
  void Relayout(double cssWidth, double cssHeight);

  PageInput input;
  std::vector<uint8_t> rgba;  // a frame for the canvas, or a decoded picture
};

// Tells the page that the game has ended, so it offers another go.
void ShowEnded();

}  // namespace platform::web
