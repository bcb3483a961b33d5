// A freshly powered-on simulated device for in-process screen tests: the
// clock is ours to move, the event queue starts empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "events/EventManager.h"
#include "game/GameScreen.h"
#include "platform/core.h"
#include "platform/sim.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator = new sim::Simulator();
    platform::InstallBackend(std::unique_ptr<platform::Backend>(simulator));
    EventManager::Instance()->Reset();
    GameScreen::lastExplosionSound = 0;
  }
  void TearDown() override { EventManager::Instance()->Reset(); }

  uint32_t Now() const { return simulator->Now(); }
  void SetNow(uint32_t tick) { simulator->SetNow(tick); }

  sim::Simulator* simulator = nullptr;  // owned by the platform
};
