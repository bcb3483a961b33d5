// The shared state of play: the game in progress, its entities, the
// player's assets, and the screen objects several screens share.
#pragma once

#include <cstdint>
#include <map>

#include "gfx/Animation.h"
#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "ui/MessageScreen.h"
#include "ui/PopupMenu.h"
#include "ui/TransitionScreen.h"

class Player {
 public:
  // Health drops by amount; going below 0 stops at 0 and ends the game.
  void TakeDamage(int32_t amount);
  // Moves the satellite along its orbit to where it stands at tick now.
  void UpdateOrbit(uint32_t now);

  Surface satelliteImage;
  int32_t money = 0;
  int32_t satelliteX = 0;
  int32_t satelliteY = 0;
  uint32_t orbitStart = 0;
  int32_t health = -1;  // -1: no game in progress
  int32_t missileSlots = 0;
  int32_t nukes = 0;
};

class Asteroid {
 public:
  // Picks start and target at random (three rand calls) and starts the fall.
  void Place(uint32_t now);
  // Recomputes the position and reports it: moved, or striking the Earth.
  void Update(uint32_t now);

  Animation animation;
  int32_t id = -1;
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t targetX = 0;
  int32_t targetY = 0;
  uint32_t startTime = 0;
  int32_t duration = 0;
  int32_t x = 0;
  int32_t y = 0;
};

class Missile {
 public:
  int32_t targetX = 0;
  int32_t targetY = 0;
  int32_t startX = 0;
  int32_t startY = 0;
  uint32_t startTime = 0;
  int32_t duration = 0;
  int32_t x = 0;
  int32_t y = 0;
  Animation* sprite = nullptr;  // the game screen's, not owned
  int32_t id = -1;
};

class Explosion {
 public:
  Animation animation;
  int32_t x = 0;
  int32_t y = 0;
  int32_t id = -1;
};

class GameData {
 public:
  enum Mode { Campaign = 1, Survival = 2, TimeAttack = 3 };
  enum Difficulty { Easy = 1, Medium = 2, Hard = 3 };
  // A Time attack lasts this long, in ms of game time.
  static constexpr int32_t kTimeAttackLimit = 20000;

  GameData() = default;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  int32_t elapsed = 0;
  int32_t destroyed = 0;
  int32_t mode = 0;        // a Mode; 0 before the first game
  int32_t difficulty = 0;  // a Difficulty
  std::map<int32_t, Asteroid> asteroids;
  std::map<int32_t, Missile> missiles;
  std::map<int32_t, Explosion> explosions;
  Player player;
  MessageScreen messageScreen;
  BitmapFont font;
  BitmapFont bigFont;
  PopupMenu popupMenu;
  int32_t level = 0;
  int32_t wave = 0;
  int32_t fallTime = 0;
  int32_t waveSize = 0;
  int32_t missileTime = 0;
  bool soundOn = false;
  TransitionScreen transitionScreen;
};
