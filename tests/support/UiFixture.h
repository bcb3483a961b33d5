// A freshly powered-on simulated device for in-process screen tests: the
// clock is ours to move, the event queue starts empty. AssemblyTest adds the
// game's screens, wired together.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Assembly.h"
#include "DeviceTest.h"
#include "events/EventManager.h"
#include "game/GameScreen.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator = &support::InstallSimulator(platform::sim::Options(), support::Tracing::Off);
    EventManager::Instance()->Reset();
    GameScreen::lastExplosionSound = 0;
  }
  void TearDown() override { EventManager::Instance()->Reset(); }

  uint32_t Now() const { return simulator->Now(); }
  void SetNow(uint32_t tick) { simulator->SetNow(tick); }

  platform::sim::Simulator* simulator = nullptr;  // owned by the platform
};

// The screens wired as the entry function wires them, on that device.
class AssemblyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game = std::make_unique<Assembly>();
  }

  GameData& Data() { return *game->data; }

  std::unique_ptr<Assembly> game;
};
