// The rules controller: turns events into changes of the game data and
// reports what happened as events. It draws nothing.
#pragma once

#include <cstdint>

#include "events/Event.h"
#include "game/GameData.h"

class GameLogic : public EventListener {
 public:
  // Subscribes to the types it handles; create it before the game screen so
  // that it sees shared types first.
  GameLogic();

  void SetGameData(GameData* gameData);
  // Handles the event by type; never consumes it.
  bool OnEvent(Event* event) override;
  int32_t NextId();

  void NewGame();
  void Pause(uint32_t since);
  void Resume();
  void Tick(uint32_t now);

  // Asteroids.
  void SpawnAsteroid();
  void UpdateSurvival(uint32_t now);
  void UpdateCampaign();
  void UpdateAsteroids(uint32_t now);
  void DestroyAsteroid(int32_t id);
  bool HasAsteroid(int32_t id) const;

  // Missiles, explosions and the nuke.
  void Fire(int32_t x, int32_t y);
  static int32_t FlightTime(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                            int32_t missileTime);
  void UpdateMissiles(uint32_t now);
  void CheckContacts();
  void Explode(int32_t id);
  void Nuke();
  void RemoveExplosion(int32_t id);
  bool HasMissile(int32_t id) const;
  static bool IsWithin(const Asteroid& asteroid, const Missile& missile, int32_t r);

  GameData* data = nullptr;
  int32_t lastId = 0;
  uint32_t pauseTime = 0;
  uint32_t startTime = 0;
  uint32_t nextSpawn = 0;
  bool paused = false;

 private:
  void Credit();
  void LevelUp();
};
