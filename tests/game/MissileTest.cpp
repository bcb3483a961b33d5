/*
 * Tests the rules for missiles: launch, flight, contact, explosion and the nuke. Tests post events
 * or ticks through the fixture, then compare the recorder's log and the game data. The log's order
 * matters, because handling one event posts further ones that queue up behind those already
 * waiting. QuietSkyTest flies missiles in a running game, while MissileTest puts records straight
 * into the data.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "RulesFixture.h"
#include "events/EventManager.h"
#include "events/Events.h"

namespace {

using MissileTest = RulesTest;
using Log = std::vector<std::string>;

// Flight time grows with distance: 150 pixels at 2000 ms per 300 give 150 * 2000 / 300 = 1000.
TEST(FlightTime, ThreeHundredPixelsTakeTheMissileTime) {
  const struct {
    int32_t targetY, missileTime, expected;
  } cases[] = {{0, 2000, 2000}, {0, 1800, 1800}, {150, 2000, 1000}, {300, 2000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targetY << " " << c.missileTime);
    EXPECT_EQ(GameLogic::FlightTime(150, 300, 150, c.targetY, c.missileTime), c.expected);
  }
}

// A quiet sky: a Survival game with no asteroids, well before its first
// wave, and the satellite on its orbit at (150, 300).
class QuietSkyTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    StartGame(GameData::Survival, GameData::Easy);
    data->asteroids.clear();
    data->player.missileSlots = 1;
    Frame();
    // Cleared last, so that what the start and the first tick reported stays out of the expected
    // logs.
    recorder->log.clear();
  }
};

// The missile outlives the tick at exactly 2000 ms and explodes only when more time has passed. By
// 2010 ms it has moved on along its line: 300 * 2010 / 2000 is 301 after truncation, and 300 - 301
// gives y -1. The refused tap uses up no id, so the next launch gets id + 1.
TEST_F(QuietSkyTest, OneSlotLaunchesOneMissileAtATime) {
  Deliver(new FireEvent(150, 0));
  const int32_t id = logic->lastId;
  ASSERT_EQ(data->missiles.count(id), 1u);
  const Missile& missile = data->missiles[id];
  EXPECT_EQ(missile.id, id);
  EXPECT_EQ(missile.startX, 150);
  EXPECT_EQ(missile.startY, 300);
  EXPECT_EQ(missile.x, 150);
  EXPECT_EQ(missile.y, 300);
  EXPECT_EQ(missile.targetX, 150);
  EXPECT_EQ(missile.targetY, 0);
  EXPECT_EQ(missile.startTime, Now());
  EXPECT_EQ(missile.duration, 2000);
  EXPECT_EQ(missile.sprite, nullptr);

  Deliver(new FireEvent(100, 100));  // every slot busy: lost
  EXPECT_EQ(data->missiles.size(), 1u);
  sim->Advance(2000);
  Frame();  // at the target, flight time not yet over
  EXPECT_EQ(data->missiles[id].y, 0);
  sim->Advance(10);
  Frame();
  EXPECT_TRUE(data->missiles.empty());
  Deliver(new FireEvent(100, 100));
  EXPECT_EQ(recorder->log, (Log{"Launched " + std::to_string(id),
                                "Exploded " + std::to_string(id) + " 150 -1",  // a little beyond
                                "Launched " + std::to_string(id + 1)}));
}

// The game screen gives sprites on these reports, so the record must be
// complete by the time each is delivered.
TEST_F(QuietSkyTest, SpawnsAndLaunchesAreReportedAfterTheRecordIsStored) {
  // Looks the record up at the moment its event arrives. The call to at() throws if the id is not
  // stored yet, so a report sent too early fails the test.
  class Witness : public EventListener {
   public:
    explicit Witness(GameData& data) : data(data) {
      EventManager::Instance()->Subscribe(AsteroidSpawnedEvent::Type, this);
      EventManager::Instance()->Subscribe(MissileLaunchedEvent::Type, this);
    }
    bool OnEvent(Event* event) override {
      if (event->type == AsteroidSpawnedEvent::Type) {
        const Asteroid& a = data.asteroids.at(static_cast<AsteroidSpawnedEvent*>(event)->id);
        seen.push_back("asteroid " + std::to_string(a.id) + " at " + std::to_string(a.y) +
                       " for " + std::to_string(a.duration));
      } else {
        const Missile& m = data.missiles.at(static_cast<MissileLaunchedEvent*>(event)->id);
        seen.push_back("missile " + std::to_string(m.id) + " for " + std::to_string(m.duration));
      }
      return false;
    }
    GameData& data;
    std::vector<std::string> seen;
  } witness(*data);

  // Asteroids and missiles draw their ids from one counter, hence 21 and then 22.
  logic->lastId = 20;
  srand(3);
  logic->SpawnAsteroid();
  Deliver(new FireEvent(150, 150));
  // Replays the random sequence used by SpawnAsteroid, whose third number sets the start height,
  // from -10 to 9. A change in how many numbers are drawn before it, or in their order, breaks
  // this expectation.
  srand(3);
  rand();
  rand();
  const int32_t startY = rand() % 20 - 10;
  EXPECT_EQ(witness.seen, (Log{"asteroid 21 at " + std::to_string(startY) + " for 4000",
                                 "missile 22 for 1000"}));
}

// No time to fly (a tap 2 pixels from a very fast satellite): the missile
// stands at its target at once and explodes at the next tick.
TEST_F(QuietSkyTest, AMissileWithNoFlightTimeExplodesAtTheNextTick) {
  // 2 pixels at 100 ms per 300 take 0.67 ms, which truncates to 0.
  data->missileTime = 100;
  Deliver(new FireEvent(152, 300));
  const int32_t id = logic->lastId;
  EXPECT_EQ(data->missiles[id].duration, 0);
  Frame();
  EXPECT_EQ(data->missiles[id].x, 152);
  sim->Advance(1);
  Frame();
  EXPECT_EQ(recorder->log,
            (Log{"Launched " + std::to_string(id), "Exploded " + std::to_string(id) + " 152 300"}));
}

// Only the 500 ms before the pause count as flight: 300 - 300 * 500 / 2000 = 225. A further 1500
// ms completes the 2000, and one more millisecond sets the missile off. If the pause counted, the
// missile would already be 5500 ms old.
TEST_F(QuietSkyTest, APausedMissileArrivesAsMuchLaterAsThePauseLasted) {
  Deliver(new FireEvent(150, 0));
  sim->Advance(500);
  Frame();
  Deliver(new PauseEvent());
  sim->Advance(5000);
  Frame();
  Deliver(new ResumeEvent());
  Frame();
  EXPECT_EQ(data->missiles.begin()->second.y, 225);
  sim->Advance(1500);
  Frame();
  EXPECT_EQ(data->missiles.size(), 1u);
  sim->Advance(1);
  Frame();
  EXPECT_TRUE(data->missiles.empty());
}

// The asteroid is credited once for the contact and once for the explosion, whose reach includes
// it. It is still in the data when the explosion is handled, because its first Destroyed event is
// waiting in the queue. At the tick before, 930 ms, the missile is at y 161, 11 pixels away and
// still too far.
TEST_F(QuietSkyTest, AMissileTouchingAnAsteroidOnTheWayExplodesThereAndCreditsTwice) {
  PutAsteroid(500, 150, 150);
  Deliver(new FireEvent(150, 0));
  const std::string id = std::to_string(logic->lastId);
  Run(1000);
  // At 940 ms the missile stands at y 159, 9 pixels below the asteroid.
  EXPECT_EQ(recorder->log, (Log{"Launched " + id, "Exploded " + id + " 150 159",
                                "Destroyed 500 150 150", "Destroyed 500 150 150"}));
  EXPECT_EQ(data->destroyed, 2);
  EXPECT_EQ(data->player.money, 200);
  EXPECT_TRUE(data->asteroids.empty());
  EXPECT_TRUE(data->missiles.empty());
}

// Contacts and explosions with records put straight into the sky (no game
// mode: nothing else happens at a tick).
TEST_F(MissileTest, EveryContactIsCredited) {
  const struct {
    const char* name;
    std::vector<std::array<int32_t, 3>> asteroids, missiles;  // id, x, y
    Log log;
    int32_t destroyed;
  } cases[] = {
      {"one missile, one asteroid",
       {{1, 100, 100}},
       {{2, 105, 100}},
       {"Exploded 2 105 100", "Destroyed 1 100 100", "Destroyed 1 100 100"},
       2},
      {"two missiles, one asteroid",
       {{1, 100, 100}},
       {{2, 105, 100}, {3, 100, 106}},
       {"Exploded 2 105 100", "Destroyed 1 100 100", "Exploded 3 100 106", "Destroyed 1 100 100",
        "Destroyed 1 100 100"},
       3},
      {"one missile, two asteroids",
       {{1, 95, 100}, {2, 105, 100}},
       {{3, 100, 100}},
       {"Exploded 3 100 100", "Destroyed 1 95 100", "Exploded 3 100 100", "Destroyed 2 105 100",
        "Destroyed 1 95 100", "Destroyed 2 105 100"},
       4},
      {"10 pixels is no contact", {{1, 100, 100}}, {{2, 110, 100}}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data->asteroids.clear();
    data->missiles.clear();
    data->destroyed = 0;
    data->player.money = 0;
    recorder->log.clear();
    for (const auto& a : c.asteroids) PutAsteroid(a[0], a[1], a[2]);
    for (const auto& m : c.missiles) PutMissile(m[0], m[1], m[2]);
    Frame();
    EXPECT_EQ(recorder->log, c.log);
    EXPECT_EQ(data->destroyed, c.destroyed);
    EXPECT_EQ(data->player.money, 100 * c.destroyed);
  }
}

// The reach is a circle, compared as squares against 28 * 28 = 784. Delivering the explosion
// without a tick keeps the contact check out of it, so each asteroid caught is credited once.
TEST_F(MissileTest, AnExplosionReachesLessThan28Pixels) {
  PutMissile(9, 100, 100);
  PutAsteroid(1, 127, 100);  // 27: caught
  PutAsteroid(2, 100, 128);  // 28: spared
  PutAsteroid(3, 80, 81);    // 20² + 19² = 761 < 784: caught
  PutAsteroid(4, 120, 120);  // 20² + 20² = 800: spared
  PutAsteroid(5, 100, 110);  // caught
  Deliver(new MissileExplodedEvent(9, 100, 100));
  EXPECT_EQ(recorder->log, (Log{"Exploded 9 100 100", "Destroyed 1 127 100", "Destroyed 3 80 81",
                                "Destroyed 5 100 110"}));
  EXPECT_EQ(data->destroyed, 3);
  EXPECT_EQ(data->player.money, 300);
  EXPECT_TRUE(data->missiles.empty());

  recorder->log.clear();
  PutAsteroid(6, 100, 100);
  Deliver(new MissileExplodedEvent(9, 100, 100));  // the missile is gone: nothing
  // The recorder hears the posted event itself; only its effect is missing.
  EXPECT_EQ(recorder->log, Log{"Exploded 9 100 100"});
  EXPECT_EQ(data->destroyed, 3);
  EXPECT_EQ(data->asteroids.count(6), 1u);
}

// A request with an empty stock changes nothing and reports nothing. Otherwise one nuke is spent,
// and each asteroid is credited just once, since the sky is empty by the time the missile's
// explosion is handled.
TEST_F(MissileTest, ANukeDestroysEveryAsteroidThenExplodesEveryMissile) {
  PutAsteroid(1, 30, 40);
  PutAsteroid(2, 200, 100);
  PutMissile(3, 120, 200);
  Deliver(new NukeRequestEvent());  // none in stock
  EXPECT_EQ(recorder->log, Log{});
  EXPECT_EQ(data->asteroids.size(), 2u);

  data->player.nukes = 2;
  Deliver(new NukeRequestEvent());
  EXPECT_EQ(recorder->log, (Log{"Destroyed 1 30 40", "Destroyed 2 200 100", "Exploded 3 120 200",
                                "NukeDetonated"}));
  EXPECT_EQ(data->player.nukes, 1);
  EXPECT_EQ(data->destroyed, 2);
  EXPECT_EQ(data->player.money, 200);
  EXPECT_TRUE(data->asteroids.empty());
  EXPECT_TRUE(data->missiles.empty());
}

TEST_F(MissileTest, InTimeAttackANukedSkyRefillsBeforeTheMissilesExplode) {
  data->mode = GameData::TimeAttack;
  data->player.nukes = 1;
  PutAsteroid(1, 30, 40);
  // Placed near the top edge, where new asteroids start.
  PutMissile(2, 120, 5);
  // Records put in by hand do not advance the counter, so it is set past them to make the next id
  // 3.
  logic->lastId = 2;
  Deliver(new NukeRequestEvent());
  // The replacement (id 3) is in the sky when missile 2 explodes.
  EXPECT_EQ(recorder->log[0], "Destroyed 1 30 40");
  EXPECT_EQ(recorder->log[1], "Exploded 2 120 5");
  // Spawned 3 comes last because it is posted while Destroyed 1 is being handled, behind the
  // events the nuke had already queued. Only these four entries are fixed: what follows depends on
  // whether the new asteroid lies within the missile's reach.
  EXPECT_EQ(recorder->log[2], "NukeDetonated");
  EXPECT_EQ(recorder->log[3], "Spawned 3");
  EXPECT_EQ(data->asteroids.size(), 1u);
}

}  // namespace
