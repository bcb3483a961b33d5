// The battle and its head-up display, painted afresh every frame.
#include "device.h"
#include "game/GameData.h"
#include "game/GameScreen.h"

namespace {

const uint32_t kFlashTime = 1000;

void DrawNumber(Surface& frame, const BitmapFont& font, const wchar_t* format, int32_t value,
                int32_t x, int alignment) {
  wchar_t text[32];
  wsprintfW(text, format, value);
  DrawText(frame, font, text, x, 0, alignment);
}

}  // namespace

void GameScreen::Draw(Surface& frame) {
  // Nothing but white while the nuke's flash lasts, not even the menu.
  if (GetTickCount() - flashStart < kFlashTime) {
    frame.Fill(MakeColor(255, 255, 255));
    return;
  }
  DrawBattle(frame);
  DrawHeadUpDisplay(frame);
  if (pauseMenuOpen) data->popupMenu.Draw(frame);
}

void GameScreen::DrawBattle(Surface& frame) {
  background.Blit(frame, 0, 0);
  nukeButton.Blit(frame, 7, 296);
  menuButton.Blit(frame, 210, 290);
  for (const auto& entry : data->asteroids) {
    const Asteroid& asteroid = entry.second;
    asteroid.animation.DrawCentered(frame, asteroid.x, asteroid.y);
  }
  // A missile launched this pass gets its sprite when its launch is
  // delivered; until then it is not drawn.
  for (const auto& entry : data->missiles) {
    const Missile& missile = entry.second;
    if (missile.sprite != nullptr) missile.sprite->DrawCentered(frame, missile.x, missile.y);
  }
  for (const auto& entry : data->explosions) {
    const Explosion& explosion = entry.second;
    explosion.animation.DrawCentered(frame, explosion.x, explosion.y);
  }
  const Player& player = data->player;
  player.satelliteImage.BlitCentered(frame, player.satelliteX, player.satelliteY);
}

void GameScreen::DrawHeadUpDisplay(Surface& frame) {
  const Player& player = data->player;
  const BitmapFont& font = data->font;
  // The gauge fills upwards from y 310: health 100 fills it from y 110.
  uint16_t green = MakeColor(0, 255, 0);
  frame.DrawRect(1, 110, 5, 310, green);
  frame.FillRect(1, (155 - player.health) * 2, 5, 310, green);

  DrawNumber(frame, font, L"%d$", player.money, 240, AlignRight);
  DrawNumber(frame, font, L"%d", player.missileSlots, 10, AlignLeft);
  missileAnimation.Draw(frame, -2, -2);

  if (data->mode == GameData::TimeAttack) {
    const int32_t secondsLeft = GameData::kTimeAttackLimit / 1000 - data->elapsed / 1000;
    DrawNumber(frame, font, L"0:%d", secondsLeft, 120, AlignCenter);
  } else if (data->mode == GameData::Survival) {
    wchar_t clock[32];
    wsprintfW(clock, L"%2.2d:%2.2d", (data->elapsed / 60000) % 60, (data->elapsed / 1000) % 60);
    DrawText(frame, font, clock, 120, 0, AlignCenter);
  }
}
