/*
 * Taps, suspends and menu choices become posted events, and the events that come back become
 * sprites, explosions, sound and screen changes. Update posts a tick and dispatches the queue;
 * OnEvent then writes into the shared GameData, from which Draw paints. SetGameData must come
 * before taps, updates or drawing, which use data unchecked, while screen changes wait for the app
 * that OnActivate supplies.
 */
#include "game/GameScreen.h"

#include <cstdlib>

#include "app/Application.h"
#include "app/ResourcePath.h"
#include "device.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/GameData.h"

uint32_t GameScreen::lastExplosionSound = 0;

namespace {

// Milliseconds a new explosion sound must exceed since the last: 100 stays silent, 101 plays.
const uint32_t kSoundGap = 100;
const uint16_t kBlack = 0;

void Post(Event* event) { EventManager::Instance()->Post(event); }

void LoadImage(Surface& image, const wchar_t* name) { image.Load(ResourcePath(name).c_str()); }

// A looping sprite: started as soon as it is loaded, keyed after that.
void LoadLooping(Animation& animation, const wchar_t* name, int32_t frameDuration) {
  animation.Load(ResourcePath(name).c_str(), frameDuration);
  // Advance only counts positive loops down, so -1 never reaches zero and the sprite never
  // finishes.
  animation.Start(GetTickCount(), -1);
  animation.SetColorKey(kBlack);
}

}  // namespace

GameScreen::GameScreen()
    : app(nullptr),
      data(nullptr),
      lastExplosionId(0),
      // As if the last flash had ended just now: no flash before the first
      // nuke.
      flashStart(GetTickCount() - 1000),
      pauseMenuOpen(false) {
  LoadImage(background, L"bg.jpg");
  LoadImage(nukeButton, L"nuke.png");
  nukeButton.SetColorKey(nukeButton.GetPixel(0, 0));
  LoadImage(menuButton, L"menu.png");
  menuButton.SetColorKey(menuButton.GetPixel(0, 0));
  LoadLooping(missileAnimation, L"missile.png", 300);
  LoadLooping(asteroidAnimations[0], L"asteroid.png", 200);
  LoadLooping(asteroidAnimations[1], L"asteroid2.png", 220);
  LoadLooping(asteroidAnimations[2], L"asteroid3.png", 240);
  LoadLooping(asteroidAnimations[3], L"asteroid4.png", 180);
  // Never started itself: it lends its frames to each explosion, and the key set on them shows in
  // every copy because the surfaces are shared.
  explosionAnimation.Load(ResourcePath(L"explosion.png").c_str(), 30);
  explosionAnimation.SetColorKey(MakeColor(255, 0, 255));

  EventManager* events = EventManager::Instance();
  for (int32_t type : {AsteroidSpawnedEvent::Type, MissileLaunchedEvent::Type,
                       MissileExplodedEvent::Type, AsteroidDestroyedEvent::Type,
                       GameEndedEvent::Type, LevelCompleteEvent::Type, NukeDetonatedEvent::Type})
    events->Subscribe(type, this);
}

void GameScreen::SetGameData(GameData* data) {
  this->data = data;
  Surface& satellite = data->player.satelliteImage;
  satellite.Load(ResourcePath(L"satellite.png").c_str());
  satellite.SetColorKey(kBlack);
}

// Every entry to the screen ends a pause the rules may be in.
bool GameScreen::OnActivate(Application* app) {
  this->app = app;
  pauseMenuOpen = false;
  Post(new ResumeEvent());
  return true;
}

// An open menu takes every tap, so nothing fires behind it. Otherwise the limits are strict: (211,
// 291) opens the menu, while (210, 291) fires.
void GameScreen::OnStylusDown(int x, int y) {
  if (pauseMenuOpen) {
    data->popupMenu.OnTap(x, y);
  } else if (x > 210 && y > 290) {
    OpenPauseMenu(new PauseEvent());
  } else if (x < 33 && y > 296) {
    Post(new NukeRequestEvent());
  } else {
    Post(new FireEvent(x, y));
  }
}

void GameScreen::OnKeyDown(int) {
  if (app != nullptr) app->Quit();
}

void GameScreen::OnSuspend(uint32_t lastTick) {
  if (!pauseMenuOpen) OpenPauseMenu(new PauseEvent(lastTick));
}

void GameScreen::OpenPauseMenu(PauseEvent* pause) {
  Post(pause);
  pauseMenuOpen = true;
  data->popupMenu.Open(this);
  // OnMenuItem compares these exact labels, so both places must change together.
  data->popupMenu.AddItem(L"Resume");
  data->popupMenu.AddItem(L"Main menu");
}

void GameScreen::OnMenuItem(std::wstring text) {
  if (text == L"Resume") {
    Post(new ResumeEvent());
    pauseMenuOpen = false;
  } else if (text == L"Main menu") {
    // Still paused: the next activation posts the Resume.
    if (app != nullptr) app->SetScreen("MAIN_MENU");
  }
}

void GameScreen::Update(uint32_t tick) {
  Post(new TickEvent());
  // Dispatching before the pause test lets a queued Pause or Resume through while the menu is
  // open; only the sprites stand still then.
  EventManager::Instance()->DispatchAll();
  if (pauseMenuOpen) {
    data->popupMenu.Update(tick);
    return;
  }
  for (auto& entry : data->explosions) {
    Explosion& explosion = entry.second;
    // Only an event is posted here: erasing the entry would invalidate the iterator this loop
    // stands on.
    if (explosion.animation.IsFinished())
      Post(new ExplosionFinishedEvent(explosion.id));
    else
      explosion.animation.Advance(tick);
  }
  for (auto& entry : data->asteroids) entry.second.animation.Advance(tick);
}

bool GameScreen::OnEvent(Event* event) {
  // The type tag alone justifies each cast, so a case must cast to the class whose Type it names.
  switch (event->type) {
    case AsteroidSpawnedEvent::Type:
      GiveAsteroidAnimation(static_cast<AsteroidSpawnedEvent*>(event)->id);
      break;
    case AsteroidDestroyedEvent::Type: {
      auto* destroyed = static_cast<AsteroidDestroyedEvent*>(event);
      AddExplosion(destroyed->x, destroyed->y);
      break;
    }
    case MissileLaunchedEvent::Type:
      GiveMissileSprite(static_cast<MissileLaunchedEvent*>(event)->id);
      break;
    case MissileExplodedEvent::Type: {
      auto* exploded = static_cast<MissileExplodedEvent*>(event);
      AddExplosion(exploded->x, exploded->y);
      break;
    }
    case GameEndedEvent::Type:
      EndGame();
      break;
    case LevelCompleteEvent::Type:
      if (app != nullptr) app->SetScreen("SHOP");
      break;
    case NukeDetonatedEvent::Type:
      // Draw paints plain white until 1000 ms have passed since this tick.
      flashStart = GetTickCount();
      break;
  }
  return false;
}

// An asteroid destroyed before its spawn was delivered keeps no sprite.
void GameScreen::GiveAsteroidAnimation(int32_t id) {
  auto found = data->asteroids.find(id);
  if (found == data->asteroids.end()) return;
  Animation& animation = found->second.animation;
  // The remainder is 0 to 3, matching the four strips. Assign copies no loop count, and a fresh
  // Animation has none left, so without Start it would not be drawn.
  animation.Assign(asteroidAnimations[rand() % 4]);
  animation.Start(GetTickCount(), -1);
}

// Missiles point at the screen's own animation instead of holding a copy, so the screen must
// outlive them.
void GameScreen::GiveMissileSprite(int32_t id) {
  auto found = data->missiles.find(id);
  if (found != data->missiles.end()) found->second.sprite = &missileAnimation;
}

void GameScreen::AddExplosion(int32_t x, int32_t y) {
  int32_t id = ++lastExplosionId;
  Explosion& explosion = data->explosions[id];
  explosion.x = x;
  explosion.y = y;
  explosion.id = id;
  explosion.animation.Assign(explosionAnimation);
  // One loop ends when the frame number drops: with four frames of 30 ms, an update at 120 ms goes
  // from frame 3 to 0 and leaves no loops.
  explosion.animation.Start(GetTickCount(), 1);
  // Explosions close together share one sound; a new one cuts off the last.
  if (data->soundOn && GetTickCount() - lastExplosionSound > kSoundGap) {
    PlaySoundW(ResourcePath(L"explosion.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    // Moved only when a sound starts, so blasts every 60 ms sound at 0, 120 and 240 ms instead of
    // silencing each other.
    lastExplosionSound = GetTickCount();
  }
}

void GameScreen::EndGame() {
  const Player& player = data->player;
  wchar_t text[64];
  switch (data->mode) {
    case GameData::Campaign:
      if (player.health > 0)
        ShowMessage(L"You have saved the Earth");
      else
        ShowGameOver();
      break;
    case GameData::Survival:
      // Health plays no part in this mode. The division drops the part second: 61999 ms reads as
      // 61.
      wsprintfW(text, L"You survived for %d seconds", data->elapsed / 1000);
      ShowMessage(text);
      break;
    case GameData::TimeAttack:
      if (player.health > 0) {
        wsprintfW(text, L"Asteroids destroyed: %d", data->destroyed);
        ShowMessage(text);
      } else {
        ShowGameOver();
      }
      break;
  }
}

void GameScreen::ShowMessage(const std::wstring& text) {
  if (app == nullptr) return;
  // Text and successor are in place before SetScreen, so the message screen has both once it is
  // shown.
  data->messageScreen.message = text;
  data->messageScreen.nextScreen = app->GetScreen("MAIN_MENU");
  app->SetScreen("MESSAGE");
}

// The game-over screen rises over the frozen battle.
void GameScreen::ShowGameOver() {
  if (app == nullptr) return;
  data->transitionScreen.fromScreen = this;
  data->transitionScreen.toScreen = app->GetScreen("GAME_OVER");
  app->SetScreen("ANIMSCREEN");
}
