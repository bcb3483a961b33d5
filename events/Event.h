// The base of every game event and the listener interface.
#pragma once

#include <cstdint>

class Event {
 public:
  explicit Event(int32_t type) : type(type) {}
  virtual ~Event();
  int32_t type;
};

class EventListener {
 public:
  // True consumes the event: later listeners of its type do not see it.
  virtual bool OnEvent(Event* event) = 0;
  virtual ~EventListener();
};
