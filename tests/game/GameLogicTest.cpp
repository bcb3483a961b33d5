/*
 * Tests the rules as a whole: starting, pausing, resuming and ending a game, and the order in
 * which one tick posts its events. Most tests start a game through the fixture, overwrite parts of
 * the data to build a situation, run single Frames on a simulated clock and compare the recorder's
 * log with an exact list. The last test plays the same scripted game from two start ticks and
 * compares the two records line by line, so it also notices a change of order or timing that the
 * shorter tests miss.
 */
#include "game/GameLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "RulesFixture.h"
#include "events/EventManager.h"
#include "events/Events.h"

namespace {

using GameLogicTest = RulesTest;

TEST_F(GameLogicTest, NewGameStartsFromTheTablesForEveryModeAndDifficulty) {
  // Only Campaign (mode 1) starts with as many asteroids as the difficulty number; Survival starts
  // with two throughout. The wave size equals the difficulty in each mode.
  const struct {
    int32_t mode, difficulty, asteroids, slots;
  } cases[] = {
      {1, 1, 1, 1}, {1, 2, 2, 1}, {1, 3, 3, 1},  {2, 1, 2, 3}, {2, 2, 2, 2},
      {2, 3, 2, 1}, {3, 1, 3, 1}, {3, 2, 7, 2}, {3, 3, 10, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " difficulty " << c.difficulty);
    StartGame(c.mode, c.difficulty);
    EXPECT_EQ(static_cast<int32_t>(data->asteroids.size()), c.asteroids);
    EXPECT_EQ(data->player.missileSlots, c.slots);
    EXPECT_EQ(data->waveSize, c.difficulty);
  }
}

TEST_F(GameLogicTest, NewGameResetsTheGameStateButNotTheSettings) {
  StartGame(GameData::Survival, GameData::Medium);
  // From here on nearly every field is moved away from its starting value, so a field that the new
  // game fails to reset is noticed.
  Run(3000);
  data->player.money = 700;
  data->player.nukes = 2;
  data->player.health = 30;
  data->player.missileSlots = 5;
  data->missileTime = 1458;
  data->destroyed = 9;
  data->level = 4;
  data->wave = 3;
  data->fallTime = 3640;
  data->soundOn = true;
  data->explosions[1].id = 1;
  PutMissile(50, 100, 100);
  logic->paused = true;
  const int32_t lastId = logic->lastId;
  // Moves the clock on, so that the start times below can't match by still holding the first
  // game's values.
  sim->Advance(1234);
  recorder->log.clear();

  Deliver(new NewGameEvent());
  EXPECT_FALSE(logic->paused);
  EXPECT_EQ(logic->startTime, Now());
  EXPECT_EQ(logic->nextSpawn, Now() + 5000);
  EXPECT_EQ(data->player.orbitStart, Now());
  EXPECT_EQ(data->player.money, 0);
  EXPECT_EQ(data->player.nukes, 0);
  EXPECT_EQ(data->player.health, 100);
  // Survival on Medium has 2 slots, so the 5 set above was replaced from the table.
  EXPECT_EQ(data->player.missileSlots, 2);
  EXPECT_EQ(data->missileTime, 2000);
  EXPECT_EQ(data->destroyed, 0);
  EXPECT_EQ(data->elapsed, 0);
  EXPECT_EQ(data->level, 1);
  EXPECT_EQ(data->wave, 0);
  EXPECT_EQ(data->fallTime, 4000);
  EXPECT_TRUE(data->missiles.empty());
  EXPECT_TRUE(data->explosions.empty());
  EXPECT_EQ(data->mode, GameData::Survival);
  EXPECT_EQ(data->difficulty, GameData::Medium);
  EXPECT_TRUE(data->soundOn);
  // Ids keep counting: the new game's asteroids follow the old game's ids.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"Spawned " + std::to_string(lastId + 1),
                                                     "Spawned " + std::to_string(lastId + 2)}));
  ASSERT_EQ(data->asteroids.size(), 2u);
  EXPECT_EQ(data->asteroids.begin()->first, lastId + 1);
}

TEST_F(GameLogicTest, NewGameWithAModeOutOfRangeStaysInsideTheTables) {
  // Mode 0 is raised to 1 and difficulty 7 lowered to 3, which gives the three asteroids and one
  // slot of that row.
  StartGame(0, 7);
  EXPECT_EQ(data->asteroids.size(), 3u);  // read as Campaign, Hard
  EXPECT_EQ(data->player.missileSlots, 1);
}

TEST_F(GameLogicTest, ResumeBeforeNewGameLeavesNoTrace) {
  data->mode = GameData::Survival;
  data->difficulty = GameData::Easy;
  sim->Advance(777);
  // Both events wait in the queue, so the resume is handled first, on a world without a game.
  // Whatever it shifts must be overwritten by the new game that follows it.
  EventManager::Instance()->Post(new ResumeEvent());
  EventManager::Instance()->Post(new NewGameEvent());
  Frame();
  EXPECT_EQ(logic->startTime, Now());
  EXPECT_EQ(logic->nextSpawn, Now() + 5000);
  EXPECT_EQ(data->elapsed, 0);
  EXPECT_FALSE(logic->paused);
}

TEST_F(GameLogicTest, APauseFreezesTheWorldAndResumeGoesOnWhereItStood) {
  StartGame(GameData::Survival, GameData::Easy);
  data->player.missileSlots = 1;
  Run(500);
  Deliver(new FireEvent(120, 100));
  Run(400);
  // Puts the elapsed time and all positions into one string, so a single comparison covers the
  // satellite, the asteroids and the missiles.
  auto snapshot = [&] {
    std::ostringstream out;
    out << data->elapsed << " " << data->player.satelliteX << "," << data->player.satelliteY;
    for (const auto& a : data->asteroids) out << " a" << a.first << ":" << a.second.x << "," << a.second.y;
    for (const auto& m : data->missiles) out << " m" << m.first << ":" << m.second.x << "," << m.second.y;
    return out.str();
  };
  const std::string before = snapshot();
  const uint32_t spawnDue = logic->nextSpawn;

  Deliver(new PauseEvent());
  Run(7000);  // ticks go on arriving while the pause menu is open
  EXPECT_EQ(snapshot(), before);
  Deliver(new ResumeEvent());
  Frame();  // the same tick count as the resume: nothing has moved yet
  EXPECT_EQ(snapshot(), before);
  // The due time moves on by exactly the length of the pause, so the wait that was left when the
  // pause began is still left.
  EXPECT_EQ(logic->nextSpawn, spawnDue + 7000);
}

TEST_F(GameLogicTest, TimeAttackEndsTheTickAfterTwentySecondsHavePassed) {
  StartGame(GameData::TimeAttack, GameData::Easy);
  data->asteroids.clear();  // nothing may strike in this test
  recorder->log.clear();
  sim->Advance(20000);
  Frame();
  sim->Advance(1);
  Frame();  // elapsed 20001 is set here, after the limit was tested
  EXPECT_EQ(data->elapsed, 20001);
  EXPECT_TRUE(recorder->log.empty());
  // The clock stands still, but this tick finds the 20001 stored by the one before and ends the
  // game. At exactly 20000 the game still runs.
  Frame();
  EXPECT_EQ(recorder->log, std::vector<std::string>{"GameEnded"});
}

TEST_F(GameLogicTest, TheStrikeThatEndsAGameDependsOnTheMode) {
  // A strike bringing the health to 0 ends Campaign and Survival at the next
  // tick; Time attack runs on until a strike on an Earth already at 0.
  const struct {
    int32_t mode;
    int32_t health;
    std::vector<std::string> strikeTick, nextTick;
  } cases[] = {
      {GameData::Campaign, 10, {"Damage 10", "Destroyed 99 113 280"}, {"GameEnded"}},
      {GameData::Survival, 10, {"Damage 10", "Destroyed 99 113 280"}, {"GameEnded"}},
      {GameData::TimeAttack, 10, {"Damage 10", "Destroyed 99 113 280", "Spawned 100"}, {}},
      {GameData::TimeAttack, 0,
       {"Damage 10", "Destroyed 99 113 280", "GameEnded", "Spawned 100"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " health " << c.health);
    StartWorld(kStart);
    StartGame(c.mode, GameData::Easy);
    data->asteroids.clear();
    PutAsteroid(99, 113, 280);
    // Makes the replacement's id predictable: the next one is 100.
    logic->lastId = 99;
    data->player.health = c.health;
    PutAsteroid(200, 50, 100);  // keeps the Campaign sky from refilling
    recorder->log.clear();
    Frame();
    EXPECT_EQ(recorder->log, c.strikeTick);
    EXPECT_EQ(data->player.health, 0);
    recorder->log.clear();
    Frame();
    EXPECT_EQ(recorder->log, c.nextTick);
  }
}

TEST_F(GameLogicTest, TwoStrikesInOneTickOnTheLastTenPoints) {
  StartGame(GameData::Campaign, GameData::Easy);
  data->asteroids.clear();
  PutAsteroid(1, 113, 280);
  PutAsteroid(2, 110, 290);
  data->player.health = 10;
  recorder->log.clear();
  Frame();
  // The tick queues the reports of both strikes before any is handled. The first Damage takes
  // health from 10 to 0, the second hits an Earth already at 0 and posts GameEnded, which lands
  // behind everything queued earlier.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"Damage 10", "Destroyed 1 113 280",
                                                     "Damage 10", "Destroyed 2 110 290",
                                                     "GameEnded"}));
  EXPECT_EQ(data->player.health, 0);
}

// One tick posts the mode's own events first, then each asteroid's in id
// order, then the arrived missiles', then the contacts'.
TEST_F(GameLogicTest, ATickPostsInTheOrderOfItsSteps) {
  StartGame(GameData::Survival, GameData::Easy);
  data->asteroids.clear();
  logic->lastId = 10;
  logic->nextSpawn = Now() - 1;  // a wave is due
  PutAsteroid(1, 50, 100);
  PutAsteroid(2, 113, 280);      // strikes
  PutAsteroid(3, 200, 50);       // touched by missile 5
  Missile& arrived = PutMissile(4, 20, 200);
  // With no flight time the missile counts as arrived in this tick and explodes where it stands.
  arrived.duration = 0;
  arrived.startTime = Now() - 10;
  // Three pixels beside asteroid 3, close enough to touch it.
  PutMissile(5, 203, 50);
  recorder->recordMoves = true;
  recorder->log.clear();
  Frame();

  // Asteroids 11 and 12 start at random places, so their lines are built after the frame from
  // where they stand. They were spawned first in the tick and so already move in it.
  auto moved = [&](int32_t id) {
    const Asteroid& a = data->asteroids.at(id);
    return "Moved " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(id);
  };
  EXPECT_EQ(recorder->log,
            (std::vector<std::string>{"Spawned 11", "Spawned 12", "Moved 50 100 1", "Damage 10",
                                      "Destroyed 2 113 280", "Moved 200 50 3", moved(11),
                                      moved(12), "Exploded 4 20 200", "Exploded 5 203 50",
                                      "Destroyed 3 200 50", "Destroyed 3 200 50"}));
}

TEST_F(GameLogicTest, ExplosionFinishedRemovesOnlyThatExplosion) {
  data->explosions[3].id = 3;
  data->explosions[4].id = 4;
  Deliver(new ExplosionFinishedEvent(3));
  // An id that isn't in the map must leave the other explosions alone.
  Deliver(new ExplosionFinishedEvent(17));  // long gone: nothing
  ASSERT_EQ(data->explosions.size(), 1u);
  EXPECT_EQ(data->explosions.begin()->first, 4);
}

// The same seeded game from two start ticks, one of them crossing 2^32 a
// few seconds in, must post the same events and end in the same state.
class WrapTest : public RulesTest {
 protected:
  // Every event posted, then the final state, one line each; tick counts
  // relative to the start.
  std::vector<std::string> Play(uint32_t startTick, int32_t mode) {
    StartWorld(startTick);
    recorder->recordMoves = true;
    StartGame(mode, GameData::Medium);
    // Gives the request at frame 1800 a nuke to use.
    data->player.nukes = 1;
    // 2500 frames of 12 ms make 30 seconds. The pause from frame 900 to 1100 takes 2400 ms of
    // them, and the shots are spread over x 30 to 209 and y 60 to 209.
    for (int frame = 0; frame < 2500; ++frame) {
      sim->Advance(12);
      if (frame % 40 == 5) Deliver(new FireEvent(30 + frame % 180, 60 + frame % 150));
      if (frame == 900) Deliver(new PauseEvent());
      if (frame == 1100) Deliver(new ResumeEvent());
      if (frame == 1800) Deliver(new NukeRequestEvent());
      Frame();
      if (!recorder->log.empty() && recorder->log.back() == "LevelComplete") {
        Deliver(new ResumeEvent());  // straight back from the shop
      }
    }
    std::vector<std::string> lines = recorder->log;
    std::ostringstream state;
    state << "elapsed " << data->elapsed << " destroyed " << data->destroyed << " money "
          << data->player.money << " health " << data->player.health << " level " << data->level
          << " wave " << data->wave << " satellite " << data->player.satelliteX << ","
          << data->player.satelliteY << " nextSpawn " << logic->nextSpawn - startTick
          << " startTime " << logic->startTime - startTick;
    lines.push_back(state.str());
    for (const auto& a : data->asteroids) {
      lines.push_back("a" + std::to_string(a.first) + " " + std::to_string(a.second.x) + "," +
                      std::to_string(a.second.y));
    }
    for (const auto& m : data->missiles) {
      lines.push_back("m" + std::to_string(m.first) + " " + std::to_string(m.second.x) + "," +
                      std::to_string(m.second.y));
    }
    return lines;
  }
};

TEST_F(WrapTest, AGameAcrossTheTickWrapPlaysLikeAnyOther) {
  for (int32_t mode : {GameData::Campaign, GameData::Survival, GameData::TimeAttack}) {
    SCOPED_TRACE(mode);
    const std::vector<std::string> plain = Play(100000, mode);
    // This start lies 4096 ms before the wrap, which is therefore crossed at frame 341, well
    // before the pause.
    const std::vector<std::string> wrapped = Play(0xFFFFF000u, mode);
    // Counts the equal lines at the front, so a failure names the first difference instead of
    // printing two long logs.
    size_t same = 0;
    while (same < plain.size() && same < wrapped.size() && plain[same] == wrapped[same]) ++same;
    EXPECT_EQ(same, plain.size()) << "first difference at line " << same << ": "
                                  << (same < plain.size() ? plain[same] : "(end)") << " vs "
                                  << (same < wrapped.size() ? wrapped[same] : "(end)");
    // Needed as well, because the check above passes when the wrapped run has extra lines at its
    // end.
    EXPECT_EQ(plain.size(), wrapped.size());
    // The script did something worth comparing.
    EXPECT_NE(std::find_if(plain.begin(), plain.end(),
                           [](const std::string& line) { return line.rfind("Exploded", 0) == 0; }),
              plain.end());
  }
}

}  // namespace
