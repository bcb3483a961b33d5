/*
 * Applies game events to the shared game data and posts further events for their consequences.
 * Each tick runs the current mode's rules, then moves asteroids and missiles, and only then looks
 * for contacts. Time is kept as start ticks rather than running counters, so a pause is undone by
 * shifting those ticks. The data must be set before the first handled event, with mode and
 * difficulty chosen before a new game starts.
 */
#include "game/GameLogic.h"

#include <algorithm>

#include "device.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/Motion.h"

namespace {

// Two tables by mode (rows, Campaign first) and difficulty (Easy first):
// the asteroids a game starts with, then the missile slots it starts with.
constexpr int32_t kStartTables[18] = {
    1, 2, 3,  2, 2, 2,  3, 7, 10,  // initial asteroids
    1, 1, 1,  3, 2, 1,  1, 2, 3,   // missile slots
};
// Offsets of the two tables within the block. Survival on Hard reads its missile slots at 9 + 3 *
// 1 + 2 = 14, which holds 1.
constexpr int kInitialAsteroids = 0;
constexpr int kMissileSlots = 9;

// A mode or difficulty outside 1..3 reads the nearest row or column rather
// than memory beyond the block.
int32_t StartEntry(int table, int32_t mode, int32_t difficulty) {
  const int32_t row = std::clamp(mode, 1, 3) - 1;
  const int32_t column = std::clamp(difficulty, 1, 3) - 1;
  return kStartTables[table + 3 * row + column];
}

constexpr int32_t kFirstSurvivalWave = 5000;  // ms after the start
constexpr int32_t kStartFallTime = 4000;
constexpr int32_t kStartMissileTime = 2000;
constexpr int32_t kStartHealth = 100;

// A template because asteroids and missiles are maps of unrelated types that share only startTime.
template <class Records>
void ShiftStartTimes(Records& records, uint32_t shift) {
  for (auto& entry : records) entry.second.startTime += shift;
}

}  // namespace

// Each type listed here has a case in OnEvent; a new one must be added in both places.
GameLogic::GameLogic() {
  EventManager* events = EventManager::Instance();
  for (int32_t type : {TickEvent::Type, NewGameEvent::Type, PauseEvent::Type, ResumeEvent::Type,
                       DamageEvent::Type, AsteroidDestroyedEvent::Type,
                       MissileExplodedEvent::Type, FireEvent::Type, NukeRequestEvent::Type,
                       ExplosionFinishedEvent::Type}) {
    events->Subscribe(type, this);
  }
}

// Keeps the pointer without taking ownership. The handlers use it without a null test.
void GameLogic::SetGameData(GameData* gameData) { data = gameData; }

bool GameLogic::OnEvent(Event* event) {
  switch (event->type) {
    case NewGameEvent::Type:
      NewGame();
      break;
    case ResumeEvent::Type:
      Resume();
      break;
    case PauseEvent::Type:
      Pause(static_cast<PauseEvent*>(event)->StartTick(GetTickCount()));
      break;
    case TickEvent::Type:
      Tick(GetTickCount());
      break;
    case AsteroidDestroyedEvent::Type:
      DestroyAsteroid(static_cast<AsteroidDestroyedEvent*>(event)->id);
      break;
    case FireEvent::Type: {
      const auto* fire = static_cast<FireEvent*>(event);
      Fire(fire->x, fire->y);
      break;
    }
    case MissileExplodedEvent::Type: {
      const int32_t id = static_cast<MissileExplodedEvent*>(event)->id;
      // One missile can be reported more than once in a tick, by touching two asteroids or by also
      // ending its flight. The first report erases it and later ones stop here; without this test,
      // Explode's at() would throw. Explode comes before erase because it reads the missile's
      // position.
      if (HasMissile(id)) {
        Explode(id);
        data->missiles.erase(id);
      }
      break;
    }
    case DamageEvent::Type:
      data->player.TakeDamage(static_cast<DamageEvent*>(event)->amount);
      break;
    case ExplosionFinishedEvent::Type:
      RemoveExplosion(static_cast<ExplosionFinishedEvent*>(event)->id);
      break;
    case NukeRequestEvent::Type:
      Nuke();
      break;
    default:
      break;
  }
  return false;
}

// Asteroids and missiles share one sequence, starting at 1. NewGame does not reset it, so an event
// left from the last game cannot name a new record.
int32_t GameLogic::NextId() { return ++lastId; }

void GameLogic::NewGame() {
  const uint32_t now = GetTickCount();
  paused = false;
  nextSpawn = now + kFirstSurvivalWave;
  startTime = now;
  data->waveSize = data->difficulty;
  data->fallTime = kStartFallTime;
  data->level = 1;
  data->wave = 0;
  data->destroyed = 0;
  data->elapsed = 0;
  data->missileTime = kStartMissileTime;
  data->asteroids.clear();
  data->missiles.clear();
  data->explosions.clear();
  Player& player = data->player;
  player.money = 0;
  player.orbitStart = now;
  player.health = kStartHealth;
  player.nukes = 0;
  player.missileSlots = StartEntry(kMissileSlots, data->mode, data->difficulty);
  const int32_t count = StartEntry(kInitialAsteroids, data->mode, data->difficulty);
  // Comes last because SpawnAsteroid reads fallTime and adds to the map cleared above.
  for (int32_t i = 0; i < count; ++i) SpawnAsteroid();
}

// since may lie before the present; Resume counts the pause from it.
void GameLogic::Pause(uint32_t since) {
  paused = true;
  pauseTime = since;
}

void GameLogic::Resume() {
  // Moving every stored tick forward by the pause makes the pause invisible
  // to every timer.
  const uint32_t shift = GetTickCount() - pauseTime;
  // Paused at 10000 and resumed at 13000, an asteroid started at 9000 becomes one started at
  // 12000, so its age is still 1000.
  ShiftStartTimes(data->asteroids, shift);
  ShiftStartTimes(data->missiles, shift);
  data->player.orbitStart += shift;
  nextSpawn += shift;
  startTime += shift;
  paused = false;
}

void GameLogic::Tick(uint32_t now) {
  if (paused) return;
  EventManager* events = EventManager::Instance();
  switch (data->mode) {
    case GameData::TimeAttack:
      // Reads the previous tick's clock, so the end comes one tick later.
      if (data->elapsed > GameData::kTimeAttackLimit) events->Post(new GameEndedEvent());
      break;
    case GameData::Survival:
      UpdateSurvival(now);
      if (data->player.health <= 0) events->Post(new GameEndedEvent());
      break;
    case GameData::Campaign:
      // Finishing a level pauses the game inside this call, but the rest of this tick still runs,
      // because paused is tested only on entry.
      UpdateCampaign();
      if (data->player.health <= 0) events->Post(new GameEndedEvent());
      break;
    default:
      break;
  }
  // Resume shifts startTime too, so elapsed leaves out time spent paused.
  data->elapsed = TicksBetween(startTime, now);
  UpdateAsteroids(now);
  UpdateMissiles(now);
  // Needs the positions both updates have just set.
  CheckContacts();
  data->player.UpdateOrbit(now);
}
