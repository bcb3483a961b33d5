// One line of result text over the battle background; a tap near the
// bottom leads on.
#pragma once

#include <string>

#include "app/Screen.h"
#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"

class MessageScreen : public Screen {
 public:
  MessageScreen();

  bool OnActivate(Application* app) override;
  void Draw(Surface& frame) override;
  void OnStylusUp(int x, int y) override;

  Application* app;
  Screen* nextScreen;
  std::wstring message;
  BitmapFont textFont;
  Surface background;
};
