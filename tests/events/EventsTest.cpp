/*
 * Pins the type number of each event class, since listeners subscribe by number. The table builds
 * one object per class and the loop compares the type stored in its Event base with the expected
 * value.
 */
#include "events/Events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The type numbers are the contract between the screens and the rules.
TEST(Events, EachClassCarriesItsTypeNumber) {
  // The constructor arguments are arbitrary zeros, as only the type is read. The numbers have a
  // gap: nothing here carries 10.
  const struct {
    std::unique_ptr<Event> event;
    int32_t type;
  } cases[] = {
      {std::make_unique<NewGameEvent>(), 1},
      {std::make_unique<ResumeEvent>(), 2},
      {std::make_unique<PauseEvent>(), 3},
      {std::make_unique<TickEvent>(), 4},
      {std::make_unique<AsteroidSpawnedEvent>(0), 5},
      {std::make_unique<AsteroidMovedEvent>(0, 0, 0), 6},
      {std::make_unique<AsteroidDestroyedEvent>(0, 0, 0), 7},
      {std::make_unique<FireEvent>(0, 0), 8},
      {std::make_unique<MissileLaunchedEvent>(0), 9},
      {std::make_unique<MissileExplodedEvent>(0, 0, 0), 11},
      {std::make_unique<DamageEvent>(0), 12},
      {std::make_unique<ExplosionFinishedEvent>(0), 13},
      {std::make_unique<GameEndedEvent>(), 14},
      {std::make_unique<LevelCompleteEvent>(), 15},
      {std::make_unique<NukeRequestEvent>(), 16},
      {std::make_unique<NukeDetonatedEvent>(), 17},
  };
  for (const auto& c : cases) EXPECT_EQ(c.event->type, c.type);
}

}  // namespace
