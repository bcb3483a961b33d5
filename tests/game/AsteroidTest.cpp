/*
 * Tests how asteroids are placed, spawned, struck against the Earth and replaced, and how Survival
 * and Campaign time and size their waves. Tests set the game data or the logic's fields directly,
 * advance the simulated clock, run a Frame or deliver an event, and then compare the recorder's
 * log and the data. Order matters: the log is cleared just before the step under test, so that
 * events from starting the game don't count.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RulesFixture.h"
#include "events/EventManager.h"
#include "events/Events.h"

namespace {

using AsteroidTest = RulesTest;
using Log = std::vector<std::string>;

TEST_F(AsteroidTest, PlaceDrawsStartXThenTargetXThenStartY) {
  // Seeding twice with the same value replays the same sequence, so these three draws are the ones
  // Place will make. Swapping two draws inside Place would fail the test even though each range
  // stayed right.
  srand(42);
  const int first = rand(), second = rand(), third = rand();
  srand(42);
  Asteroid asteroid;
  asteroid.Place(1234);
  EXPECT_EQ(asteroid.startTime, 1234u);
  EXPECT_EQ(asteroid.startX, first % 230);
  EXPECT_EQ(asteroid.targetX, second % 230);
  EXPECT_EQ(asteroid.targetY, 300);
  // Gives -10 to 9, so an asteroid may start slightly above or below the top edge.
  EXPECT_EQ(asteroid.startY, third % 20 - 10);
  EXPECT_EQ(asteroid.x, asteroid.startX);
  EXPECT_EQ(asteroid.y, asteroid.startY);
}

TEST_F(AsteroidTest, SpawnStoresTheAsteroidThenReportsIt) {
  data->fallTime = 2320;
  // The id is the last one plus one, hence 42 below.
  logic->lastId = 41;
  logic->SpawnAsteroid();
  EventManager::Instance()->DispatchAll();
  ASSERT_EQ(data->asteroids.count(42), 1u);
  const Asteroid& asteroid = data->asteroids[42];
  EXPECT_EQ(asteroid.id, 42);
  EXPECT_EQ(asteroid.duration, 2320);
  EXPECT_EQ(asteroid.startTime, Now());
  EXPECT_EQ(asteroid.animation.frameCount, 0);
  EXPECT_EQ(recorder->log, Log{"Spawned 42"});
}

// The Earth's edge is highest at x 113 (y 260) and lowest at the sides.
TEST_F(AsteroidTest, AsteroidsStrikeOnlyBeyondTheEarthsEdge) {
  // At x 113 the strike begins at y 261, at x 0 at 284 and at x 229 at 285. Between y 260 and the
  // edge, as at 0,261 or 229,284, the tick posts nothing at all, neither a move nor a strike.
  const struct {
    int32_t x, y;
    Log log;
  } cases[] = {
      {113, 260, {"Moved 113 260 1"}},
      {113, 261, {"Damage 10", "Destroyed 1 113 261"}},
      {0, 261, {}},
      {0, 283, {}},
      {0, 284, {"Damage 10", "Destroyed 1 0 284"}},
      {229, 284, {}},
      {229, 285, {"Damage 10", "Destroyed 1 229 285"}},
  };
  recorder->recordMoves = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    data->asteroids.clear();
    data->player.health = 100;
    recorder->log.clear();
    PutAsteroid(1, c.x, c.y);
    Frame();
    EXPECT_EQ(recorder->log, c.log);
    // A strike is recognised by its first log line. The empty check must come first, because some
    // rows expect no lines.
    const bool struck = !c.log.empty() && c.log[0] == "Damage 10";
    EXPECT_EQ(data->player.health, struck ? 90 : 100);
    EXPECT_EQ(data->asteroids.empty(), struck);
    EXPECT_EQ(data->destroyed, 0);  // a strike credits nothing
    EXPECT_EQ(data->player.money, 0);
  }
}

TEST_F(AsteroidTest, OnlyTimeAttackReplacesAnAsteroidThatLeaves) {
  for (int32_t mode : {GameData::Campaign, GameData::Survival, GameData::TimeAttack}) {
    SCOPED_TRACE(mode);
    StartWorld(kStart);
    StartGame(mode, GameData::Easy);
    const size_t count = data->asteroids.size();
    const int32_t first = data->asteroids.begin()->first;
    recorder->log.clear();
    // The recorder logs the report itself, so "Destroyed" appears once per delivery even when the
    // rules find no such asteroid. In Time attack the replacement is spawned between the two
    // reports, and the second report spawns nothing more.
    Deliver(new AsteroidDestroyedEvent(first, 5, 5));
    Deliver(new AsteroidDestroyedEvent(first, 5, 5));  // a second report finds nothing
    const bool refills = mode == GameData::TimeAttack;
    EXPECT_EQ(data->asteroids.size(), refills ? count : count - 1);
    EXPECT_EQ(data->asteroids.count(first), 0u);
    const std::string gone = "Destroyed " + std::to_string(first) + " 5 5";
    const Log expected = refills ? Log{gone, "Spawned " + std::to_string(logic->lastId), gone}
                                 : Log{gone, gone};
    EXPECT_EQ(recorder->log, expected);
  }
}

// With no time to fall, an asteroid counts as arrived: it stands at its
// target and strikes at its first tick.
TEST_F(AsteroidTest, AnAsteroidWithNoFallTimeStrikesAtOnce) {
  for (int32_t fallTime : {0, -120}) {
    SCOPED_TRACE(fallTime);
    data->asteroids.clear();
    data->fallTime = fallTime;
    data->player.health = 100;
    logic->SpawnAsteroid();
    EventManager::Instance()->DispatchAll();
    // A copy, not a reference: the strike inside Frame erases the map entry, yet its id and target
    // are needed afterwards.
    const Asteroid asteroid = data->asteroids.begin()->second;
    recorder->log.clear();
    Frame();
    EXPECT_EQ(recorder->log, (Log{"Damage 10", "Destroyed " + std::to_string(asteroid.id) + " " +
                                                   std::to_string(asteroid.targetX) + " 300"}));
  }
}

TEST_F(AsteroidTest, SurvivalWavesComeFasterAndGrow) {
  // The rows fit an interval of 4000 minus the elapsed milliseconds divided by 90, but at least
  // 2000: at 39 s, 39000 / 90 is 433, which gives 3567. The wave is 2 plus one for every full 40
  // s: 2 at 39 s, 3 at 40 s and 12 at 400 s.
  const struct {
    uint32_t seconds;
    uint32_t interval;
    size_t wave;
  } cases[] = {
      {5, 3945, 2},  {39, 3567, 2},  {40, 3556, 3},  {90, 3000, 4},
      {180, 2000, 6}, {181, 2000, 6}, {400, 2000, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    data->asteroids.clear();
    logic->startTime = 0xFFFFFFF0u;  // game time is counted across the wrap
    // The unsigned sum wraps. For 5 s it is 4984, a smaller number than the start, and only a
    // subtraction modulo 2^32 gives 5000 again.
    const uint32_t now = logic->startTime + c.seconds * 1000;
    logic->nextSpawn = now;
    logic->UpdateSurvival(now);  // due, but not yet passed
    EXPECT_TRUE(data->asteroids.empty());
    logic->nextSpawn = now - 1;
    logic->UpdateSurvival(now);
    // The next wave is counted from the time this one was due, not from the tick that noticed it,
    // so late ticks don't add up.
    EXPECT_EQ(logic->nextSpawn, now - 1 + c.interval);
    EXPECT_EQ(data->asteroids.size(), c.wave);
  }
}

TEST_F(AsteroidTest, TheFirstSurvivalWaveIsDelayedExactlyByAPause) {
  for (uint32_t pause : {0u, 1234u, 60000u}) {
    SCOPED_TRACE(pause);
    StartWorld(kStart);
    StartGame(GameData::Survival, GameData::Hard);
    data->asteroids.clear();
    sim->Advance(2000);
    Frame();
    Deliver(new PauseEvent());
    sim->Advance(pause);
    Deliver(new ResumeEvent());
    // 2000 ms before the pause and 3000 after it make the full 5000 of the first delay. At exactly
    // that moment the wave is due but not passed, so it takes one more millisecond.
    sim->Advance(3000);
    recorder->log.clear();
    Frame();
    EXPECT_TRUE(recorder->log.empty());
    sim->Advance(1);
    Frame();
    EXPECT_EQ(data->asteroids.size(), 2u);
  }
}

class CampaignTest : public RulesTest {
 protected:
  // Plays Campaign levels by clearing the sky before every frame; notes the
  // size and fall time of every wave, and what each level's end posted.
  struct Level {
    std::vector<size_t> waves;
    std::vector<int32_t> fallTimes;
    Log end;
  };
  // An empty sky makes the next frame spawn a wave, so each pass of the inner loop yields one, and
  // five waves finish a level.
  std::vector<Level> PlayLevels(int levels) {
    std::vector<Level> played;
    for (int level = 0; level < levels; ++level) {
      Level record;
      for (int wave = 0; wave < 5; ++wave) {
        data->asteroids.clear();
        // Cleared for every wave, so after the loop the log holds only the fifth wave's frame, the
        // one in which the level ends.
        recorder->log.clear();
        sim->Advance(100);
        Frame();
        record.waves.push_back(data->asteroids.size());
        for (const auto& entry : data->asteroids) record.fallTimes.push_back(entry.second.duration);
      }
      for (const auto& line : recorder->log) {
        if (line.rfind("Spawned", 0) != 0) record.end.push_back(line);
      }
      // Noted before the resume below, which would end the pause. Without that resume the next
      // level would spawn nothing.
      record.end.push_back(logic->paused ? "paused" : "running");
      played.push_back(record);
      if (logic->paused) Deliver(new ResumeEvent());  // back from the shop
    }
    return played;
  }
};

TEST_F(CampaignTest, FifteenLevelsGrowTheWavesAndShortenTheFall) {
  // Easy grows by one after odd levels only, while Medium and Hard grow after each level until
  // they stop at 11 and 12.
  const struct {
    int32_t difficulty;
    std::vector<size_t> sizes;  // levels 1 to 15
  } cases[] = {
      {GameData::Easy, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}},
      {GameData::Medium, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11, 11, 11}},
      {GameData::Hard, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 12, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    StartWorld(kStart);
    StartGame(GameData::Campaign, c.difficulty);
    const std::vector<Level> levels = PlayLevels(15);
    for (size_t i = 0; i < levels.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "level " << i + 1);
      EXPECT_EQ(levels[i].waves, std::vector<size_t>(5, c.sizes[i]));
      // Every asteroid of a level falls equally long: 4000 ms on level 1 and 120 less on each
      // later one, so 4000 - 14 * 120 = 2320 on level 15.
      EXPECT_EQ(levels[i].fallTimes,
                std::vector<int32_t>(5 * c.sizes[i], 4000 - 120 * static_cast<int32_t>(i)));
      // The last level is won without a pause and without the shop.
      const Log end = i < 14 ? Log{"LevelComplete", "paused"} : Log{"GameEnded", "running"};
      EXPECT_EQ(levels[i].end, end);
    }
    EXPECT_EQ(data->level, 16);
    // The level-up that wins the game shortens the fall as well: 4000 - 15 * 120.
    EXPECT_EQ(data->fallTime, 2200);
  }
}

TEST_F(CampaignTest, NoWaveWhileOneAsteroidRemains) {
  StartGame(GameData::Campaign, GameData::Medium);
  data->asteroids.clear();
  PutAsteroid(77, 100, 100);
  recorder->log.clear();
  Run(60000, 100);
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(data->wave, 0);
}

// A won Campaign resumed from the main menu simply goes on: its last wave
// starts from before its start points, more waves come, and every level-up
// ends the game again.
TEST_F(CampaignTest, AWonCampaignResumedGoesOn) {
  StartGame(GameData::Campaign, GameData::Easy);
  PlayLevels(14);
  // Level 15, with its fifth wave left in the sky.
  for (int wave = 0; wave < 5; ++wave) {
    data->asteroids.clear();
    sim->Advance(100);
    Frame();
  }
  ASSERT_EQ(data->level, 16);
  sim->Advance(30000);  // at the main menu
  Deliver(new ResumeEvent());
  Frame();
  ASSERT_EQ(data->asteroids.size(), 8u);
  // Smaller y is higher on the screen, so the asteroids stand above the points they started from.
  for (const auto& entry : data->asteroids) EXPECT_LT(entry.second.y, entry.second.startY);

  // PlayLevels clears the sky first, so the eight asteroids left over are not counted.
  const std::vector<Level> more = PlayLevels(2);
  EXPECT_EQ(more[0].waves, std::vector<size_t>(5, 9));  // level 15 was odd: Easy grows
  // Five waves of nine make 45 asteroids. The fall time goes on shrinking past level 15, and two
  // more levels bring it to 2200 - 2 * 120 = 1960.
  EXPECT_EQ(more[0].fallTimes, std::vector<int32_t>(45, 2200));
  EXPECT_EQ(more[0].end, (Log{"GameEnded", "running"}));
  EXPECT_EQ(more[1].waves, std::vector<size_t>(5, 9));  // level 16 was even
  EXPECT_EQ(more[1].end, (Log{"GameEnded", "running"}));
  EXPECT_EQ(data->level, 18);
  EXPECT_EQ(data->fallTime, 1960);
}

}  // namespace
