// The battle: its artwork, the player's taps turned into events, sprites for
// what the rules create, explosions with their sound, the pause menu, and
// the choice of what follows a level or a game. Its Update pumps the event
// queue, so the whole game advances from here.
#pragma once

#include <cstdint>
#include <string>

#include "app/Screen.h"
#include "events/Event.h"
#include "gfx/Animation.h"
#include "gfx/Surface.h"
#include "ui/MenuListener.h"

class GameData;
class PauseEvent;

class GameScreen : public EventListener, public Screen, public MenuListener {
 public:
  GameScreen();

  void SetGameData(GameData* data);

  bool OnEvent(Event* event) override;

  void Draw(Surface& frame) override;
  void Update(uint32_t tick) override;
  void OnKeyDown(int key) override;
  void OnStylusDown(int x, int y) override;
  bool OnActivate(Application* app) override;
  // A game in play pauses as the menu button pauses it, from the last frame
  // the player saw; a game already paused stays as it is.
  void OnSuspend(uint32_t lastTick) override;

  void OnMenuItem(std::wstring text) override;

  Surface background;
  Surface nukeButton;
  Surface menuButton;
  Animation missileAnimation;
  Animation asteroidAnimations[4];
  Animation explosionAnimation;
  Application* app;
  GameData* data;
  int32_t lastExplosionId;
  uint32_t flashStart;
  bool pauseMenuOpen;

  // When the explosion sound last started, for the whole process: 0 at
  // program start.
  static uint32_t lastExplosionSound;

 private:
  void OpenPauseMenu(PauseEvent* pause);
  void AddExplosion(int32_t x, int32_t y);
  void EndGame();
  void ShowMessage(const std::wstring& text);
  void ShowGameOver();
  void GiveAsteroidAnimation(int32_t id);
  void GiveMissileSprite(int32_t id);
  void DrawBattle(Surface& frame);
  void DrawHeadUpDisplay(Surface& frame);
};
