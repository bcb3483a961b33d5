#include "ui/TransitionScreen.h"

#include "app/Application.h"
#include "device.h"

TransitionScreen::TransitionScreen()
    : fromScreen(nullptr), toScreen(nullptr), app(nullptr), offset(320), slideStart(0) {
  canvas.Create(240, 320);
}

bool TransitionScreen::OnActivate(Application* app) {
  this->app = app;
  offset = 320;
  slideStart = GetTickCount();
  return true;
}

void TransitionScreen::Update(uint32_t tick) {
  // The elapsed time is taken modulo 2^32, then clamped so that a huge delay
  // cannot wrap the offset back into range.
  uint32_t elapsed = tick - slideStart;
  offset = elapsed >= 320 ? 0 : 320 - static_cast<int>(elapsed);
  if (offset <= 0 && app != nullptr && toScreen != nullptr) app->SetScreen(toScreen);
}

void TransitionScreen::Draw(Surface& frame) {
  if (fromScreen != nullptr) fromScreen->Draw(frame);
  if (toScreen != nullptr) toScreen->Draw(canvas);
  canvas.Blit(frame, 0, offset);
}
