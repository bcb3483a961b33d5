/*
 * Tests the plain game records: the defaults of new map entries, the player's damage and the
 * satellite's orbit. Each test sets fields, calls one method and reads the result back; the end of
 * the game shows as an event in the recorder's log.
 */
#include "game/GameData.h"

#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "events/EventManager.h"

namespace {

using GameDataTest = RulesTest;

TEST_F(GameDataTest, NewMapEntriesHoldTheDefaultRecord) {
  // Indexing a missing key inserts a default record, and its id stays -1 until someone sets it.
  EXPECT_EQ(data->asteroids[4].id, -1);
  EXPECT_EQ(data->asteroids[4].duration, 0);
  EXPECT_EQ(data->missiles[4].id, -1);
  EXPECT_EQ(data->missiles[4].sprite, nullptr);
  EXPECT_EQ(data->explosions[4].id, -1);
  EXPECT_EQ(data->explosions[4].animation.frameCount, 0);
}

TEST_F(GameDataTest, DamageEndsTheGameOnlyBelowZero) {
  const struct {
    int32_t health, amount, after;
    bool ends;
  } cases[] = {{100, 10, 90, false}, {10, 10, 0, false}, {0, 10, 0, true}, {5, 10, 0, true}};
  // 10 - 10 leaves 0 and the game goes on. 0 - 10 would go below zero, so health is held at 0 and
  // GameEnded is posted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    recorder->log.clear();
    data->player.health = c.health;
    data->player.TakeDamage(c.amount);
    EventManager::Instance()->DispatchAll();
    EXPECT_EQ(data->player.health, c.after);
    EXPECT_EQ(recorder->log, c.ends ? std::vector<std::string>{"GameEnded"}
                                    : std::vector<std::string>{});
  }
}

// Clockwise around (120, 300): right, bottom, left, top. Each coordinate is
// the whole expression truncated, so 309.99 gives 309 and 299.99 gives 299.
TEST_F(GameDataTest, SatelliteRunsItsOrbitFromTheOrbitStart) {
  const struct {
    uint32_t orbitStart;
    int32_t since;
    int32_t x, y;
  } cases[] = {
      {5000, 0, 150, 300},     {5000, 785, 120, 309},   {5000, 1571, 90, 299},
      {5000, 2356, 119, 290},  {5000, -785, 120, 290},  // a tick before the start
      {0xFFFFFF00u, 785, 120, 309},                       // across the wrap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since);
    data->player.orbitStart = c.orbitStart;
    // A negative offset becomes a large unsigned number, and the wrapping sum lands before the
    // start: 5000 - 785 gives 4215.
    data->player.UpdateOrbit(c.orbitStart + static_cast<uint32_t>(c.since));
    EXPECT_EQ(data->player.satelliteX, c.x);
    EXPECT_EQ(data->player.satelliteY, c.y);
  }
}

}  // namespace
