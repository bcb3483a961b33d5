// Asteroids: where they come from, how they fall, what a strike costs, and
// the three modes' schedules of new asteroids.
#include <cstdlib>

#include "device.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/GameLogic.h"
#include "game/Motion.h"

namespace {

constexpr int32_t kStartXRange = 230;   // start and target x: 0..229
constexpr int32_t kStartYSpread = 20;   // start y: -10..9
constexpr int32_t kStartYOffset = 10;
constexpr int32_t kTargetY = 300;
constexpr int32_t kSkyBottom = 260;     // the Earth's highest point, at x 113
constexpr int32_t kEarthTop = 113;
constexpr int32_t kStrikeDamage = 10;

constexpr int32_t kSurvivalStartInterval = 4000;
constexpr int32_t kSurvivalIntervalDrop = 2000;  // reached over kSurvivalRampSeconds
constexpr int32_t kSurvivalRampSeconds = 180;
constexpr int32_t kSurvivalGrowthSeconds = 40;   // one more asteroid per wave

constexpr int32_t kWavesPerLevel = 5;
constexpr int32_t kLevels = 15;
constexpr int32_t kFallTimeDrop = 120;
constexpr int32_t kLastGrowingLevel = 9;  // Medium and Hard waves stop growing after it

// The Earth's edge: a shallow roof over the Earth, highest in the middle.
// Formed in 64 bits: far off its path an asteroid's x can be anything.
int64_t EarthEdge(int32_t x) {
  const int64_t offset = static_cast<int64_t>(x) - kEarthTop;
  return kSkyBottom + (offset < 0 ? -offset : offset) * 25 / 120;
}

}  // namespace

void Asteroid::Place(uint32_t now) {
  startTime = now;
  startX = rand() % kStartXRange;
  targetX = rand() % kStartXRange;
  targetY = kTargetY;
  startY = rand() % kStartYSpread - kStartYOffset;
  x = startX;
  y = startY;
}

void Asteroid::Update(uint32_t now) {
  const int32_t t = TicksBetween(startTime, now);
  x = PathPoint(startX, targetX, t, duration);
  y = PathPoint(startY, targetY, t, duration);
  EventManager* events = EventManager::Instance();
  if (y <= kSkyBottom) {
    events->Post(new AsteroidMovedEvent(x, y, id));
  } else if (y > EarthEdge(x)) {
    events->Post(new DamageEvent(kStrikeDamage));
    events->Post(new AsteroidDestroyedEvent(id, x, y));
  }
}

void GameLogic::SpawnAsteroid() {
  const int32_t id = NextId();
  Asteroid& asteroid = data->asteroids[id];
  asteroid.id = id;
  asteroid.duration = data->fallTime;
  asteroid.Place(GetTickCount());
  EventManager::Instance()->Post(new AsteroidSpawnedEvent(id));
}

void GameLogic::UpdateAsteroids(uint32_t now) {
  for (auto& entry : data->asteroids) entry.second.Update(now);
}

bool GameLogic::HasAsteroid(int32_t id) const { return data->asteroids.count(id) != 0; }

void GameLogic::DestroyAsteroid(int32_t id) {
  if (!HasAsteroid(id)) return;
  data->asteroids.erase(id);
  // Time attack keeps its sky at the size it started with.
  if (data->mode == GameData::TimeAttack) SpawnAsteroid();
}

void GameLogic::UpdateSurvival(uint32_t now) {
  if (TicksBetween(nextSpawn, now) <= 0) return;
  // Unsigned: whole seconds of game time are never negative.
  const int32_t seconds = static_cast<int32_t>((now - startTime) / 1000);
  const int32_t interval =
      seconds <= kSurvivalRampSeconds
          ? kSurvivalStartInterval - seconds * kSurvivalIntervalDrop / kSurvivalRampSeconds
          : kSurvivalStartInterval - kSurvivalIntervalDrop;
  // Due one interval after this wave was due, not after now.
  nextSpawn += interval;
  const int32_t waveSize = seconds / kSurvivalGrowthSeconds + 2;
  for (int32_t i = 0; i < waveSize; ++i) SpawnAsteroid();
}

void GameLogic::UpdateCampaign() {
  // A wave comes only when the sky is clear; missiles do not count.
  if (!data->asteroids.empty()) return;
  ++data->wave;
  for (int32_t i = 0; i < data->waveSize; ++i) SpawnAsteroid();
  if (data->wave >= kWavesPerLevel) LevelUp();
}

void GameLogic::LevelUp() {
  const bool grows = data->difficulty == GameData::Easy ? data->level % 2 == 1
                                                        : data->level <= kLastGrowingLevel;
  if (grows) ++data->waveSize;
  data->fallTime -= kFallTimeDrop;
  ++data->level;
  data->wave = 0;
  if (data->level > kLevels) {
    EventManager::Instance()->Post(new GameEndedEvent());
    return;
  }
  // The world stands still while the shop is shown.
  Pause(GetTickCount());
  EventManager::Instance()->Post(new LevelCompleteEvent());
}
