#include "ui/MessageScreen.h"

#include "app/Application.h"
#include "app/ResourcePath.h"

MessageScreen::MessageScreen() : app(nullptr), nextScreen(nullptr) {
  background.Load(ResourcePath(L"bg.jpg").c_str());
}

bool MessageScreen::OnActivate(Application* app) {
  this->app = app;
  return true;
}

void MessageScreen::Draw(Surface& frame) {
  background.Blit(frame, 0, 0);
  DrawText(frame, textFont, message.c_str(), 120, 160, AlignCenter);
  DrawText(frame, textFont, L"Click here to continue", 120, 300, AlignCenter);
}

void MessageScreen::OnStylusUp(int, int y) {
  // Nothing to lead to (never set, or never activated) means nowhere to go.
  if (y > 280 && app != nullptr && nextScreen != nullptr) app->SetScreen(nextScreen);
}
