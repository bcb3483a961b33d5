// The end of a lost game: the battle's epitaph and a way back to the main
// menu near the bottom of the screen.
#pragma once

#include "app/Screen.h"
#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"

class GameOverScreen : public Screen {
 public:
  GameOverScreen();

  bool OnActivate(Application* app) override;
  void Draw(Surface& frame) override;
  void OnStylusUp(int x, int y) override;
  void OnKeyDown(int key) override;

  Application* app;
  Surface background;
  BitmapFont textFont;
};
