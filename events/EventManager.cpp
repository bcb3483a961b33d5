#include "events/EventManager.h"

EventManager* EventManager::Instance() {
  static EventManager* const instance = new EventManager();
  return instance;
}

void EventManager::Post(Event* event) {
  if (event != nullptr) queue.push_back(event);
}

void EventManager::Subscribe(int32_t type, EventListener* listener) {
  // A multimap inserts equal keys after the ones already present.
  subscriptions.emplace(type, listener);
}

void EventManager::DispatchAll() {
  // A nested pass would walk events already delivered and deleted.
  if (dispatching) return;
  dispatching = true;
  // List iterators survive push_back, so events posted by listeners are
  // reached in this same walk, after everything queued before them.
  for (auto entry = queue.begin(); entry != queue.end(); ++entry) Deliver(*entry);
  queue.clear();
  dispatching = false;
}

void EventManager::Deliver(Event* event) {
  const auto range = subscriptions.equal_range(event->type);
  for (auto subscription = range.first; subscription != range.second; ++subscription) {
    if (subscription->second->OnEvent(event)) break;
  }
  delete event;
}

void EventManager::Reset() {
  for (Event* event : queue) delete event;
  queue.clear();
  subscriptions.clear();
}
