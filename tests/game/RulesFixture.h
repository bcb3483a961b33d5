// A world for the rules: the simulator's clock, a fresh event manager, the
// game data and logic, and a listener that writes down everything the rules
// report, in the order it was posted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/Event.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "platform/sim.h"

// Writes "Destroyed 3 40 50" and the like for every event the rules post.
// Moves are left out unless asked for: every falling asteroid posts one per
// tick.
class RulesRecorder : public EventListener {
 public:
  RulesRecorder();
  bool OnEvent(Event* event) override;

  std::vector<std::string> log;
  bool recordMoves = false;
};

class RulesTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kStart = 100000;

  void SetUp() override;
  void TearDown() override;

  // Replaces the whole world by a fresh one whose clock reads startTick.
  void StartWorld(uint32_t startTick);

  // One game-screen frame: post the frame's tick and dispatch everything.
  void Frame();
  // Posts the event and dispatches without a tick.
  void Deliver(Event* event);
  // Sets mode and difficulty as the main menu does and starts the game.
  void StartGame(int32_t mode, int32_t difficulty);
  // Frames every step ms until ms have passed.
  void Run(uint32_t ms, uint32_t step = 10);

  // An asteroid resting at (x, y): Update keeps it there.
  Asteroid& PutAsteroid(int32_t id, int32_t x, int32_t y);
  // A missile hanging at (x, y) long before its flight time ends.
  Missile& PutMissile(int32_t id, int32_t x, int32_t y);

  uint32_t Now() const { return sim->Now(); }

  platform::sim::Simulator* sim = nullptr;
  std::unique_ptr<GameData> data;
  std::unique_ptr<GameLogic> logic;
  std::unique_ptr<RulesRecorder> recorder;
};
