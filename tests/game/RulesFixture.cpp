/*
 * Builds the small world in which the rules are tested and records what they report. StartWorld
 * puts the simulator, data, rules and recorder together in a fixed order, and TearDown takes them
 * apart again. Tests drive the world through Deliver, directly or by way of Frame and Run, and the
 * events that come out end up as lines in the recorder's log.
 */
#include "RulesFixture.h"

#include <cstdlib>

#include "DeviceTest.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "platform/core.h"

RulesRecorder::RulesRecorder() {
  for (int32_t type : {AsteroidSpawnedEvent::Type, AsteroidMovedEvent::Type,
                       AsteroidDestroyedEvent::Type, MissileLaunchedEvent::Type,
                       MissileExplodedEvent::Type, DamageEvent::Type, GameEndedEvent::Type,
                       LevelCompleteEvent::Type, NukeDetonatedEvent::Type}) {
    EventManager::Instance()->Subscribe(type, this);
  }
}

// Turns an event into one line of text. The id comes first for Destroyed and Exploded but last for
// Moved, which reads x, y, id; expected logs must follow that.
bool RulesRecorder::OnEvent(Event* event) {
  auto three = [](const char* name, int32_t a, int32_t b, int32_t c) {
    return std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
           std::to_string(c);
  };
  switch (event->type) {
    case AsteroidSpawnedEvent::Type:
      log.push_back("Spawned " + std::to_string(static_cast<AsteroidSpawnedEvent*>(event)->id));
      break;
    case AsteroidMovedEvent::Type:
      if (recordMoves) {
        const auto* e = static_cast<AsteroidMovedEvent*>(event);
        log.push_back(three("Moved", e->x, e->y, e->id));
      }
      break;
    case AsteroidDestroyedEvent::Type: {
      const auto* e = static_cast<AsteroidDestroyedEvent*>(event);
      log.push_back(three("Destroyed", e->id, e->x, e->y));
      break;
    }
    case MissileLaunchedEvent::Type:
      log.push_back("Launched " + std::to_string(static_cast<MissileLaunchedEvent*>(event)->id));
      break;
    case MissileExplodedEvent::Type: {
      const auto* e = static_cast<MissileExplodedEvent*>(event);
      log.push_back(three("Exploded", e->id, e->x, e->y));
      break;
    }
    case DamageEvent::Type:
      log.push_back("Damage " + std::to_string(static_cast<DamageEvent*>(event)->amount));
      break;
    case GameEndedEvent::Type:
      log.push_back("GameEnded");
      break;
    case LevelCompleteEvent::Type:
      log.push_back("LevelComplete");
      break;
    case NukeDetonatedEvent::Type:
      log.push_back("NukeDetonated");
      break;
  }
  return false;
}

void RulesTest::SetUp() { StartWorld(kStart); }

void RulesTest::TearDown() {
  // Done before the objects go, because the manager outlives them and was given raw pointers to
  // its listeners. The rules go before the data they point to.
  EventManager::Instance()->Reset();
  logic.reset();
  recorder.reset();
  data.reset();
  platform::InstallBackend(nullptr);
}

// Can also be called in the middle of a test, so it first drops the old world in the same order as
// TearDown. References to old records and the old sim pointer must not be used afterwards.
void RulesTest::StartWorld(uint32_t startTick) {
  EventManager::Instance()->Reset();
  recorder.reset();
  logic.reset();
  data.reset();
  platform::sim::Options options;
  options.startTick = startTick;
  // Installed before the data and rules are built, so that they start out under the new clock.
  sim = &support::InstallSimulator(options, support::Tracing::Off);
  data = std::make_unique<GameData>();
  // The rules subscribe before anyone else, as in the game.
  logic = std::make_unique<GameLogic>();
  logic->SetGameData(data.get());
  recorder = std::make_unique<RulesRecorder>();
  // A fixed seed gives each test the same random sequence, whatever ran before it.
  srand(1);
}

void RulesTest::Frame() { Deliver(new TickEvent()); }

// Events posted while others are handled go out in the same call, so a whole chain, such as an
// explosion and the losses it causes, is finished on return.
void RulesTest::Deliver(Event* event) {
  EventManager::Instance()->Post(event);
  EventManager::Instance()->DispatchAll();
}

void RulesTest::StartGame(int32_t mode, int32_t difficulty) {
  // Both values are stored before the event goes out, so that its handler finds them.
  data->mode = mode;
  data->difficulty = difficulty;
  Deliver(new NewGameEvent());
}

// The clock moves before the frame, so there is no frame at the starting time and the last one
// falls on ms. A length that is no multiple of step is rounded up: 25 ms in steps of 10 runs 30.
// The step must not be 0, or the loop would not end.
void RulesTest::Run(uint32_t ms, uint32_t step) {
  for (uint32_t passed = 0; passed < ms; passed += step) {
    sim->Advance(step);
    Frame();
  }
}

// Start and target are the same point, so the path stays there at any time. An id already in use
// has its record overwritten, and neither the id counter nor the event queue is touched.
Asteroid& RulesTest::PutAsteroid(int32_t id, int32_t x, int32_t y) {
  Asteroid& asteroid = data->asteroids[id];
  asteroid.id = id;
  asteroid.startX = asteroid.targetX = asteroid.x = x;
  asteroid.startY = asteroid.targetY = asteroid.y = y;
  asteroid.startTime = Now();
  asteroid.duration = 1000;
  return asteroid;
}

Missile& RulesTest::PutMissile(int32_t id, int32_t x, int32_t y) {
  Missile& missile = data->missiles[id];
  missile.id = id;
  missile.startX = missile.targetX = missile.x = x;
  missile.startY = missile.targetY = missile.y = y;
  missile.startTime = Now();
  // About 16 minutes, so that only a contact, an explosion event or a nuke ends it in these tests.
  missile.duration = 1000000;
  return missile;
}
