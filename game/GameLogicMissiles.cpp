// Missiles from the satellite, their explosions, the nuke, and the credit
// for every asteroid destroyed.
#include <cmath>

#include "device.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/GameLogic.h"
#include "game/Motion.h"

namespace {

constexpr double kReferenceDistance = 300;  // pixels a missile flies in missileTime
constexpr int32_t kContactDistance = 10;
constexpr int32_t kExplosionReach = 28;
constexpr int32_t kCreditMoney = 100;

}  // namespace

void GameLogic::Fire(int32_t x, int32_t y) {
  // A tap with every slot busy is lost.
  if (static_cast<int64_t>(data->missiles.size()) >= data->player.missileSlots) return;
  const int32_t id = NextId();
  Missile& missile = data->missiles[id];
  missile.targetX = x;
  missile.targetY = y;
  missile.startX = data->player.satelliteX;
  missile.startY = data->player.satelliteY;
  missile.startTime = GetTickCount();
  missile.duration = FlightTime(missile.startX, missile.startY, x, y, data->missileTime);
  missile.x = missile.startX;
  missile.y = missile.startY;
  missile.id = id;
  EventManager::Instance()->Post(new MissileLaunchedEvent(id));
}

int32_t GameLogic::FlightTime(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                              int32_t missileTime) {
  // In 64 bits so that a tap from far off the screen cannot overflow.
  const int64_t dx = static_cast<int64_t>(targetX) - startX;
  const int64_t dy = static_cast<int64_t>(targetY) - startY;
  const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  return static_cast<int32_t>(distance * (1 / kReferenceDistance) * missileTime);
}

void GameLogic::UpdateMissiles(uint32_t now) {
  EventManager* events = EventManager::Instance();
  for (auto& entry : data->missiles) {
    Missile& missile = entry.second;
    const int32_t t = TicksBetween(missile.startTime, now);
    missile.x = PathPoint(missile.startX, missile.targetX, t, missile.duration);
    missile.y = PathPoint(missile.startY, missile.targetY, t, missile.duration);
    // Reported at every tick until the explosion has been handled, which
    // happens later in this same dispatch.
    if (t > missile.duration) {
      events->Post(new MissileExplodedEvent(missile.id, missile.x, missile.y));
    }
  }
}

void GameLogic::CheckContacts() {
  EventManager* events = EventManager::Instance();
  for (const auto& rock : data->asteroids) {
    const Asteroid& asteroid = rock.second;
    for (const auto& flying : data->missiles) {
      const Missile& missile = flying.second;
      if (!IsWithin(asteroid, missile, kContactDistance)) continue;
      // Every contact counts, and the explosion that follows finds the
      // asteroid still there and credits it again.
      events->Post(new MissileExplodedEvent(missile.id, missile.x, missile.y));
      events->Post(new AsteroidDestroyedEvent(asteroid.id, asteroid.x, asteroid.y));
      Credit();
    }
  }
}

void GameLogic::Explode(int32_t id) {
  const Missile& missile = data->missiles.at(id);
  EventManager* events = EventManager::Instance();
  for (const auto& entry : data->asteroids) {
    const Asteroid& asteroid = entry.second;
    if (!IsWithin(asteroid, missile, kExplosionReach)) continue;
    Credit();
    events->Post(new AsteroidDestroyedEvent(asteroid.id, asteroid.x, asteroid.y));
  }
}

void GameLogic::Nuke() {
  if (data->player.nukes <= 0) return;
  --data->player.nukes;
  EventManager* events = EventManager::Instance();
  // The asteroids go first, so the missiles' explosions find an empty sky.
  for (const auto& entry : data->asteroids) {
    const Asteroid& asteroid = entry.second;
    events->Post(new AsteroidDestroyedEvent(asteroid.id, asteroid.x, asteroid.y));
    Credit();
  }
  for (const auto& entry : data->missiles) {
    const Missile& missile = entry.second;
    events->Post(new MissileExplodedEvent(missile.id, missile.x, missile.y));
  }
  events->Post(new NukeDetonatedEvent());
}

void GameLogic::RemoveExplosion(int32_t id) { data->explosions.erase(id); }

bool GameLogic::HasMissile(int32_t id) const { return data->missiles.count(id) != 0; }

bool GameLogic::IsWithin(const Asteroid& asteroid, const Missile& missile, int32_t r) {
  // Squared, in 64 bits: an asteroid far off its path cannot overflow.
  const int64_t dx = static_cast<int64_t>(asteroid.x) - missile.x;
  const int64_t dy = static_cast<int64_t>(asteroid.y) - missile.y;
  return dx * dx + dy * dy < static_cast<int64_t>(r) * r;
}

void GameLogic::Credit() {
  ++data->destroyed;
  data->player.money += kCreditMoney;
}
