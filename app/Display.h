// The game display: the off-screen frame every screen draws into, and its
// copy to the display memory once per frame.
#pragma once

#include "device.h"
#include "gfx/Surface.h"

class Display {
 public:
  explicit Display(HWND window);
  ~Display();

  bool BeginDraw();
  void EndDraw();

  GXDisplayProperties properties;
  uint16_t* frameBuffer;
  Surface frame;
};
