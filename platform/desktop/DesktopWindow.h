// The host window that shows the device screen: placed by the port's
// letterbox rule (a whole scale, or filling a window a whole scale would
// leave mostly empty), crisp, and only when the picture changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_surface.h>
#include <SDL_video.h>

#include "platform/result.h"
#include "port/FrameChanges.h"
#include "port/Letterbox.h"

namespace platform::desktop {

using port::FrameRect;
using port::ChooseScale;
using port::Letterbox;

// A mouse point in the window's pixels, with the letterbox it lies in.
struct Pointer {
  Letterbox box;
  int x;
  int y;
};

class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Shows a width x height device screen; a failure, with why, when there
  // is no display to open a window on.
  Result Open(const char* title, int width, int height);
  bool IsOpen() const { return frame != nullptr; }

  // Borderless fullscreen and back; the picture is placed anew.
  void ToggleFullscreen();
  // Brings the window to the front, restoring it when minimised.
  void Raise();
  // The display's refreshes a second, 0 when it does not say.
  int RefreshRate() const;
  // Shows a frame of the device's size, unless it is the one on show;
  // whether it showed anything new.
  bool Present(const uint16_t* pixels, int width, int height);
  // Paints the last frame again (the window was uncovered or resized).
  void Redraw();
  // Where a point of a mouse event (window coordinates) lies on the screen.
  Pointer Locate(int windowX, int windowY) const;

 private:
  static Result Fail(const char* what);
  FrameRect Whole() const { return shown->Whole(); }
  // Where the screen sits in a window of this size.
  Letterbox Place(int windowWidth, int windowHeight) const;
  void Render(const std::vector<FrameRect>& parts);
  void Scale32(SDL_Surface* target, const Letterbox& box, const FrameRect& part);

  bool videoStarted = false;
  SDL_Window* window = nullptr;
  int width = 0;
  int height = 0;
  std::unique_ptr<port::ShownFrame> shown;
  SDL_Surface* frame = nullptr;  // the same pixels, for SDL's blit
  // The window's colour of every RGB565 value, for the window's format.
  std::vector<Uint32> colours;
  Uint32 colourFormat = SDL_PIXELFORMAT_UNKNOWN;
};

}  // namespace platform::desktop
