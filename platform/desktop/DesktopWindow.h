// The host window that shows the device screen: whole-number scaled,
// letterboxed, nearest-neighbour, one texture upload per drawn frame, paced
// to the display's refresh.
#pragma once

#include <cstdint>
#include <string>

#include <SDL_render.h>
#include <SDL_video.h>

#include "FramePacer.h"
#include "Letterbox.h"

namespace platform::desktop {

// A mouse point in the renderer's pixels, with the letterbox it lies in.
struct Pointer {
  Letterbox screen;
  int x;
  int y;
};

class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Shows a width x height device screen; false (and Error says why) when
  // there is no display to open a window on.
  bool Open(const char* title, int width, int height);
  const std::string& Error() const { return error; }
  bool IsOpen() const { return texture != nullptr; }

  // Brings the window to the front, restoring it when minimised.
  void Raise();
  // Shows a frame of the device's size and waits until the next is due.
  void Present(const uint16_t* pixels, int width, int height);
  // Paints the last frame again (the window was uncovered or resized).
  void Redraw();
  // Where a point of a mouse event (window coordinates) lies on the screen.
  Pointer Locate(int windowX, int windowY) const;

 private:
  bool Fail(const char* what);
  SDL_Point OutputSize() const;
  void Upload(const uint16_t* pixels);
  void Render();

  std::string error;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  FramePacer pacer{0};
};

}  // namespace platform::desktop
