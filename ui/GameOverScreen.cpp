/*
 * Paints the picture with four centred lines, takes a tap low on the screen to the main menu, and
 * quits on a key press. Input has no effect until OnActivate has stored the Application.
 */
#include "ui/GameOverScreen.h"

#include "app/Application.h"
#include "app/ResourcePath.h"

GameOverScreen::GameOverScreen() : app(nullptr) {
  background.Load(ResourcePath(L"game_over.jpg").c_str());
}

bool GameOverScreen::OnActivate(Application* app) {
  this->app = app;
  return true;
}

// Drawn also into the transition's canvas before activation: it needs only
// its own picture and font.
void GameOverScreen::Draw(Surface& frame) {
  background.Blit(frame, 0, 0);
  DrawText(frame, textFont, L"GAME OVER", 120, 220, AlignCenter);
  DrawText(frame, textFont, L"EARTH HAS BEEN DESTROYED", 120, 240, AlignCenter);
  DrawText(frame, textFont, L"\"GOOD JOB\"", 120, 260, AlignCenter);
  DrawText(frame, textFont, L"RETURN TO MAIN MENU", 120, 280, AlignCenter);
}

void GameOverScreen::OnStylusUp(int, int y) {
  // Only the height counts: y 281 leads on at any x, y 280 does not.
  if (y > 280 && app != nullptr) app->SetScreen("MAIN_MENU");
}

void GameOverScreen::OnKeyDown(int) {
  if (app != nullptr) app->Quit();
}
