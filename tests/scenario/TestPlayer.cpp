/*
 * Plays a script once in-process while reacting to the game's events, and hands back the script
 * with the taps made along the way merged in. Events come in through OnEvent: asteroid moves
 * update the tracks and may lead to a shot, a finished level leads to the shop, and each tap goes
 * through TapSoon, which both queues it on the device and writes it into taps. The playing flag
 * holds back shots and planned play taps outside a game. Play has to set device and startTick
 * before the subscriptions are made.
 */
#include "TestPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "DeviceTest.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/GameScreen.h"
#include "platform/core.h"
#include "platform/sim.h"
#include "platform/sim/GameSim.h"

namespace scenario {

namespace {

// Where missiles start, near enough: the middle of the satellite's orbit.
const double kSatelliteX = 120;
const double kSatelliteY = 300;
const double kMissileSpeed = 300.0 / 2000.0;  // pixels per ms, unimproved
const uint32_t kTapGap = 100;                 // ms between two shots
const int kLowestAim = 250;                   // below it the Earth is near
const int kReturnX = 170, kShopButtonsY = 290;
const int kNukeX = 15, kNukeY = 305;

}  // namespace

Script TestPlayer::Play(const Script& script) {
  std::vector<platform::sim::Command> commands;
  std::istringstream text(script.Text());
  // Parsed before the directory or the backend is touched, so a bad script comes back unchanged
  // with nothing to undo.
  const platform::Result parsed = platform::sim::ParseScript(text, commands);
  if (!parsed.ok) {
    ADD_FAILURE() << "the player's script: " << parsed.reason;
    return script;
  }
  // The run's log goes to a directory of its own, as game-sim's does.
  const support::TempFolder folder("player");
  const std::string& dir = folder.Path();
  const std::filesystem::path home = std::filesystem::current_path();
  std::error_code moved;
  if (!dir.empty()) std::filesystem::current_path(dir, moved);
  if (dir.empty() || moved) {
    ADD_FAILURE() << "cannot make a directory for the player";
    return script;
  }

  EventManager::Instance()->Reset();
  GameScreen::lastExplosionSound = 0;
  device = &support::InstallSimulator(platform::sim::Options(), support::Tracing::Off);
  startTick = device->Now();
  // Joins once the game has made its own subscriptions, so theirs keep their
  // order.
  device->At(startTick + 1, [this] { Watch(); });
  std::ostringstream ignored;
  platform::sim::RunScript(commands, *device, platform::RunGame, ignored);
  // The game's listeners are gone with the game.
  EventManager::Instance()->Reset();
  platform::InstallBackend(nullptr);
  // Has to come before folder is destroyed at the end of this function, or the process would still
  // stand in the directory being removed.
  std::filesystem::current_path(home);

  // Merge changes the object it is called on, hence the copy. At equal times the script's own
  // commands stay ahead of the player's taps.
  Script played = script;
  return played.Merge(taps);
}

void TestPlayer::Watch() {
  EventManager* events = EventManager::Instance();
  for (int32_t type : {NewGameEvent::Type, AsteroidMovedEvent::Type, AsteroidDestroyedEvent::Type,
                       MissileLaunchedEvent::Type, MissileExplodedEvent::Type, GameEndedEvent::Type,
                       LevelCompleteEvent::Type, NukeDetonatedEvent::Type})
    events->Subscribe(type, this);
}

uint32_t TestPlayer::Now() const { return device->Now(); }
// Unsigned subtraction stays right across a wrap of the tick counter: from a start of 4294967290,
// tick 4 gives 10.
uint32_t TestPlayer::Ms(uint32_t tick) const { return tick - startTick; }

bool TestPlayer::OnEvent(Event* event) {
  switch (event->type) {
    case NewGameEvent::Type:
      asteroids.clear();
      claims.clear();
      playing = true;
      break;
    case AsteroidMovedEvent::Type: {
      auto* moved = static_cast<AsteroidMovedEvent*>(event);
      Moved(moved->id, moved->x, moved->y);
      break;
    }
    case AsteroidDestroyedEvent::Type:
      asteroids.erase(static_cast<AsteroidDestroyedEvent*>(event)->id);
      break;
    case MissileLaunchedEvent::Type:
      // The launch answers the tap made just before.
      if (pendingTarget >= 0 && Now() - lastShot <= 2)
        claims[static_cast<MissileLaunchedEvent*>(event)->id] = pendingTarget;
      // Any launch uses up the pending target, even one outside the 2 ms window, so a later
      // missile cannot claim it by mistake.
      pendingTarget = -1;
      break;
    case MissileExplodedEvent::Type:
      claims.erase(static_cast<MissileExplodedEvent*>(event)->id);
      break;
    case GameEndedEvent::Type:
      playing = false;
      if (seen.gameEnded == 0) seen.gameEnded = Ms(Now());
      break;
    case LevelCompleteEvent::Type:
      VisitShop();
      break;
    case NukeDetonatedEvent::Type:
      seen.nukes.push_back(Ms(Now()));
      break;
  }
  return false;
}

void TestPlayer::Moved(int32_t id, int x, int y) {
  Track& track = asteroids[id];
  if (track.firstTick == 0) {
    track.firstTick = Now();
    track.firstX = x;
    track.firstY = y;
  }
  track.lastTick = Now();
  track.lastX = x;
  track.lastY = y;
  MaybeFire();
}

void TestPlayer::MaybeFire() {
  if (!policy.shoot || !playing || Now() - lastShot < kTapGap) return;
  // The unclaimed asteroid nearest the Earth that a missile can still reach.
  const Track* best = nullptr;
  int32_t bestId = -1;
  Aim bestAim;
  for (const auto& entry : asteroids) {
    bool isClaimed = false;
    for (const auto& claim : claims) isClaimed |= claim.second == entry.first;
    if (isClaimed) continue;
    Aim aim = Intercept(entry.second);
    // lastY grows towards the Earth, so the largest wins; on a tie the lower id, met first in the
    // map, is kept.
    if (!aim.found || (best != nullptr && entry.second.lastY <= best->lastY)) continue;
    best = &entry.second;
    bestId = entry.first;
    bestAim = aim;
  }
  if (best == nullptr) return;
  pendingTarget = bestId;
  lastShot = Now();
  // One ms ahead, matching the flight + 1 in Intercept.
  TapSoon(Now() + 1, bestAim.x, bestAim.y, true);
}

// Where the asteroid and a missile fired at the next tick meet, found by
// refining the flight time a few times.
TestPlayer::Aim TestPlayer::Intercept(const Track& track) const {
  Aim aim;
  const double seen = static_cast<double>(track.lastTick - track.firstTick);
  // Positions are whole pixels, so a short sighting gives a poor speed: one pixel over 100 ms is
  // already 0.01 pixels per ms. This also keeps the divisions below away from zero.
  if (seen < 100) return aim;
  const double vx = (track.lastX - track.firstX) / seen;
  const double vy = (track.lastY - track.firstY) / seen;
  double flight = 0, x = track.lastX, y = track.lastY;
  // Example: an asteroid at (120, 100) falling 0.02 pixels per ms. The first pass gives y 100.02
  // and a flight of 1333 ms, the second y 126.7 and 1155 ms, the third y 123.1, and the rest
  // settle near 123.5.
  for (int i = 0; i < 6; ++i) {
    x = track.lastX + vx * (flight + 1);
    y = track.lastY + vy * (flight + 1);
    flight = std::hypot(x - kSatelliteX, y - kSatelliteY) / kMissileSpeed;
  }
  if (y < 20 || y > kLowestAim || x < 0 || x >= 240) return aim;
  aim.found = true;
  aim.x = static_cast<int>(x);
  aim.y = static_cast<int>(y);
  return aim;
}

void TestPlayer::TapSoon(uint32_t at, int x, int y, bool duringPlay) {
  device->At(at, [this, at, x, y, duringPlay] {
    // The world may have moved on since the tap was planned.
    if (duringPlay && !playing) return;
    device->Queue({platform::InputEvent::StylusDown, x, y});
    device->Queue({platform::InputEvent::StylusUp, x, y});
    taps.Tap(Ms(at), x, y);
  });
}

void TestPlayer::VisitShop() {
  playing = false;
  const uint32_t visit = Now();
  const size_t number = seen.shopVisits.size();
  seen.shopVisits.push_back(Ms(visit));
  uint32_t last = 0;
  if (number < policy.shopVisits.size()) {
    for (const PlayerPolicy::Tap& tap : policy.shopVisits[number]) {
      TapSoon(visit + tap.after, tap.x, tap.y, false);
      last = std::max(last, tap.after);
    }
  }
  // Taps at 300 and 700 ms put the return at 900 ms after the visit began; with none listed it is
  // at 200.
  const uint32_t back = visit + last + 200;
  TapSoon(back, kReturnX, kShopButtonsY, false);
  device->At(back, [this, back] {
    playing = true;
    seen.shopReturns.push_back(Ms(back));
  });
  // Counted from the return, and dropped if play has stopped again by then.
  if (policy.nukeAfterShop != 0) TapSoon(back + policy.nukeAfterShop, kNukeX, kNukeY, true);
}

}  // namespace scenario
