#include "game/GameData.h"

#include <cmath>

#include "events/EventManager.h"
#include "events/Events.h"
#include "game/Motion.h"

namespace {

// The satellite circles clockwise on an ellipse in front of the Earth.
constexpr int32_t kOrbitCentreX = 120;
constexpr int32_t kOrbitCentreY = 300;
constexpr double kOrbitHalfWidth = 30;
constexpr double kOrbitHalfHeight = 10;
constexpr float kOrbitSpeed = 0.002f;  // radians per millisecond

}  // namespace

void Player::TakeDamage(int32_t amount) {
  health -= amount;
  // Only a strike on an Earth already at 0 ends the game here; reaching 0
  // exactly is left to the mode's own test at the next tick.
  if (health < 0) {
    health = 0;
    EventManager::Instance()->Post(new GameEndedEvent());
  }
}

void Player::UpdateOrbit(uint32_t now) {
  const float angle = static_cast<float>(TicksBetween(orbitStart, now)) * kOrbitSpeed;
  satelliteX = static_cast<int32_t>(kOrbitCentreX + kOrbitHalfWidth * std::cos(double{angle}));
  satelliteY = static_cast<int32_t>(kOrbitCentreY + kOrbitHalfHeight * std::sin(double{angle}));
}
