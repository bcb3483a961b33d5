// The game's sixteen event types. Each class fixes its type number; the
// poster gives the payload, always signed 32-bit values in the order shown.
// Number 10 is not used.
#pragma once

#include <cstdint>

#include "events/Event.h"

class NewGameEvent : public Event {
 public:
  static constexpr int32_t Type = 1;
  NewGameEvent() : Event(Type) {}
};

class ResumeEvent : public Event {
 public:
  static constexpr int32_t Type = 2;
  ResumeEvent() : Event(Type) {}
};

// From the menu button the pause starts when the handler runs. When the game
// stops being shown it starts at the last frame the player saw, so time
// spent in the background (or asleep) never reaches the world.
class PauseEvent : public Event {
 public:
  static constexpr int32_t Type = 3;
  PauseEvent() : Event(Type) {}
  explicit PauseEvent(uint32_t since) : Event(Type), since(since), fromFrame(true) {}
  uint32_t StartTick(uint32_t now) const { return fromFrame ? since : now; }

 private:
  uint32_t since = 0;
  bool fromFrame = false;
};

// Carries no tick count: the handler reads the clock when it runs.
class TickEvent : public Event {
 public:
  static constexpr int32_t Type = 4;
  TickEvent() : Event(Type) {}
};

class AsteroidSpawnedEvent : public Event {
 public:
  static constexpr int32_t Type = 5;
  explicit AsteroidSpawnedEvent(int32_t id) : Event(Type), id(id) {}
  int32_t id;
};

// Note the order: x, y, id, unlike the destroyed and exploded events.
class AsteroidMovedEvent : public Event {
 public:
  static constexpr int32_t Type = 6;
  AsteroidMovedEvent(int32_t x, int32_t y, int32_t id) : Event(Type), x(x), y(y), id(id) {}
  int32_t x;
  int32_t y;
  int32_t id;
};

class AsteroidDestroyedEvent : public Event {
 public:
  static constexpr int32_t Type = 7;
  AsteroidDestroyedEvent(int32_t id, int32_t x, int32_t y) : Event(Type), id(id), x(x), y(y) {}
  int32_t id;
  int32_t x;
  int32_t y;
};

class FireEvent : public Event {
 public:
  static constexpr int32_t Type = 8;
  FireEvent(int32_t x, int32_t y) : Event(Type), x(x), y(y) {}
  int32_t x;
  int32_t y;
};

class MissileLaunchedEvent : public Event {
 public:
  static constexpr int32_t Type = 9;
  explicit MissileLaunchedEvent(int32_t id) : Event(Type), id(id) {}
  int32_t id;
};

class MissileExplodedEvent : public Event {
 public:
  static constexpr int32_t Type = 11;
  MissileExplodedEvent(int32_t id, int32_t x, int32_t y) : Event(Type), id(id), x(x), y(y) {}
  int32_t id;
  int32_t x;
  int32_t y;
};

class DamageEvent : public Event {
 public:
  static constexpr int32_t Type = 12;
  explicit DamageEvent(int32_t amount) : Event(Type), amount(amount) {}
  int32_t amount;
};

class ExplosionFinishedEvent : public Event {
 public:
  static constexpr int32_t Type = 13;
  explicit ExplosionFinishedEvent(int32_t id) : Event(Type), id(id) {}
  int32_t id;
};

class GameEndedEvent : public Event {
 public:
  static constexpr int32_t Type = 14;
  GameEndedEvent() : Event(Type) {}
};

class LevelCompleteEvent : public Event {
 public:
  static constexpr int32_t Type = 15;
  LevelCompleteEvent() : Event(Type) {}
};

class NukeRequestEvent : public Event {
 public:
  static constexpr int32_t Type = 16;
  NukeRequestEvent() : Event(Type) {}
};

class NukeDetonatedEvent : public Event {
 public:
  static constexpr int32_t Type = 17;
  NukeDetonatedEvent() : Event(Type) {}
};
