// Slides one screen's picture up over another in 320 ms, then makes the new
// screen current.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "gfx/Surface.h"

class TransitionScreen : public Screen {
 public:
  TransitionScreen();

  bool OnActivate(Application* app) override;
  void Update(uint32_t tick) override;
  void Draw(Surface& frame) override;

  Screen* fromScreen;
  Screen* toScreen;
  Application* app;
  int offset;
  uint32_t slideStart;
  Surface canvas;
};
