// The one queue of game events and who listens to which type.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "events/Event.h"

class EventManager {
 public:
  // Created empty on the first call and never destroyed; emptied when a run
  // of the game ends.
  static EventManager* Instance();

  // Appends the event; the manager owns it from now on. A null event is
  // ignored.
  void Post(Event* event);
  // Adds the listener after those already subscribed to this type. The
  // listener is not owned and must outlive every dispatch that reaches it.
  void Subscribe(int32_t type, EventListener* listener);
  // Delivers every queued event, including those posted while delivering,
  // in posting order, deleting each after its listeners have seen it. A call
  // from inside a listener does nothing: the pass under way delivers all.
  void DispatchAll();

  // Deletes the events still queued and drops every subscription, as if the
  // manager had just been created: the entry function's teardown calls it
  // before the listeners go, so a run leaves nothing behind for the next.
  void Reset();

  std::list<Event*> queue;
  std::multimap<int32_t, EventListener*> subscriptions;

 private:
  EventManager() = default;
  void Deliver(Event* event);

  bool dispatching = false;
};
