// A player for the scenario scripts: it plays the game once in-process on
// the simulated device, watching the game's own events as its eyes, shoots
// at the asteroids, shops and fires nukes, and writes down every tap it made
// at the tick it made it. The simulator repeats a run to the bit, so
// game-sim given the same script plays the very same game.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "SimRun.h"
#include "events/Event.h"

namespace platform::sim {
class Simulator;
}

namespace scenario {

struct PlayerPolicy {
  struct Tap {
    uint32_t after;  // ms after the visit began
    int x, y;
  };
  bool shoot = true;
  // One list of taps for each visit of the shop in turn; a visit beyond the
  // list just returns to the game.
  std::vector<std::vector<Tap>> shopVisits;
  // Taps the nuke button this long after each return from the shop; 0: never.
  uint32_t nukeAfterShop = 0;
};

// What the player saw, in ms after power-on.
struct Sightings {
  std::vector<uint32_t> shopVisits;
  std::vector<uint32_t> shopReturns;
  std::vector<uint32_t> nukes;
  uint32_t gameEnded = 0;  // 0: the game did not end
};

class TestPlayer : public EventListener {
 public:
  explicit TestPlayer(const PlayerPolicy& policy) : policy(policy) {}

  // Plays the script with the player joining in; the answer is the script
  // with the player's taps added.
  Script Play(const Script& script);
  const Sightings& Seen() const { return seen; }

  bool OnEvent(Event* event) override;

 private:
  struct Track {
    uint32_t firstTick = 0;
    int firstX = 0, firstY = 0;
    uint32_t lastTick = 0;
    int lastX = 0, lastY = 0;
  };
  struct Aim {
    bool found = false;
    int x = 0, y = 0;
  };

  void Watch();
  void Moved(int32_t id, int x, int y);
  void MaybeFire();
  Aim Intercept(const Track& track) const;
  // A tap at that tick, made and written down only if still wanted then.
  void TapSoon(uint32_t at, int x, int y, bool duringPlay);
  void VisitShop();
  uint32_t Now() const;
  uint32_t Ms(uint32_t tick) const;

  PlayerPolicy policy;
  Sightings seen;
  Script taps;
  platform::sim::Simulator* device = nullptr;
  uint32_t startTick = 0;
  std::map<int32_t, Track> asteroids;
  std::map<int32_t, int32_t> claims;  // missile id -> asteroid id
  int32_t pendingTarget = -1;
  uint32_t lastShot = 0;  // when the last shot was decided
  bool playing = false;
};

}  // namespace scenario
