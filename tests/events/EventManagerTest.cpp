/*
 * Tests the event queue: what DispatchAll delivers, to whom, in what order, and when an event is
 * deleted. A test subscribes Recorder listeners to type numbers, posts NamedEvents and dispatches,
 * then compares two shared records: the log the listeners write and the deletion counts the
 * events' destructors write. Posting hands the event over to the manager, so the tests never
 * delete one themselves. The manager is a single shared object, which is why the fixture resets it
 * around each test.
 */
#include "events/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// An event that counts its own deletions, so a test can see that every
// event dies exactly once.
class NamedEvent : public Event {
 public:
  NamedEvent(int32_t type, std::string name, std::map<std::string, int>& deletions)
      : Event(type), name(std::move(name)), deletions(deletions) {}
  ~NamedEvent() override { ++deletions[name]; }
  std::string name;
  // Refers to the fixture's map, which outlives the events: TearDown resets the manager before the
  // fixture's members are destroyed.
  std::map<std::string, int>& deletions;
};

// Writes "<listener>:<event>" into a shared log and runs an optional action.
class Recorder : public EventListener {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  bool OnEvent(Event* event) override {
    // The cast is unchecked, so only NamedEvents may be posted to a type a Recorder listens to.
    log.push_back(name + ":" + static_cast<NamedEvent*>(event)->name);
    // The log entry is written before the action runs, so whatever the action triggers is logged
    // after it.
    if (action) action(static_cast<NamedEvent*>(event));
    return consumes;
  }
  std::string name;
  std::vector<std::string>& log;
  bool consumes = false;
  std::function<void(NamedEvent*)> action;
};

class EventManagerTest : public ::testing::Test {
 protected:
  // Events or subscriptions left in the shared manager would otherwise leak into the next test,
  // including pointers to Recorders that lived on a finished test's stack.
  void SetUp() override { EventManager::Instance()->Reset(); }
  void TearDown() override { EventManager::Instance()->Reset(); }

  NamedEvent* Make(int32_t type, const std::string& name) {
    return new NamedEvent(type, name, deletions);
  }

  EventManager* events = EventManager::Instance();
  std::vector<std::string> log;
  std::map<std::string, int> deletions;
};

TEST_F(EventManagerTest, InstanceIsOneObject) {
  EXPECT_EQ(EventManager::Instance(), EventManager::Instance());
}

TEST_F(EventManagerTest, EmptyQueueDispatchesNothing) {
  Recorder listener("L", log);
  events->Subscribe(1, &listener);
  events->DispatchAll();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(events->queue.empty());
}

TEST_F(EventManagerTest, EventsPostedDuringDispatchFollowThoseQueuedBefore) {
  Recorder listener("L", log);
  listener.action = [&](NamedEvent* event) {
    // E3 is posted while E2 still waits, so it must queue behind it. E4 is posted while E3 is
    // being handled and must still go out in the same DispatchAll call.
    if (event->name == "E1") events->Post(Make(1, "E3"));
    if (event->name == "E3") events->Post(Make(2, "E4"));
  };
  events->Subscribe(1, &listener);
  events->Subscribe(2, &listener);
  events->Post(Make(1, "E1"));
  events->Post(Make(2, "E2"));
  events->DispatchAll();

  EXPECT_EQ(log, (std::vector<std::string>{"L:E1", "L:E2", "L:E3", "L:E4"}));
  EXPECT_TRUE(events->queue.empty());
  EXPECT_EQ(deletions, (std::map<std::string, int>{{"E1", 1}, {"E2", 1}, {"E3", 1}, {"E4", 1}}));
}

TEST_F(EventManagerTest, ListenersOfATypeRunInSubscriptionOrderUntilOneConsumes) {
  Recorder first("L1", log), second("L2", log), other("L3", log);
  events->Subscribe(5, &first);
  events->Subscribe(4, &other);  // another type between them changes nothing
  events->Subscribe(5, &second);
  events->Post(Make(5, "A"));
  events->DispatchAll();
  first.consumes = true;
  events->Post(Make(5, "B"));
  events->DispatchAll();

  // "L2:B" is missing because L1 consumed B. Consuming stops the later listeners but not the
  // deletion.
  EXPECT_EQ(log, (std::vector<std::string>{"L1:A", "L2:A", "L1:B"}));
  EXPECT_EQ(deletions, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
}

TEST_F(EventManagerTest, ListenerSubscribedTwiceHearsEachEventTwice) {
  Recorder listener("L", log);
  events->Subscribe(7, &listener);
  events->Subscribe(7, &listener);
  events->Post(Make(7, "A"));
  events->DispatchAll();
  EXPECT_EQ(log, (std::vector<std::string>{"L:A", "L:A"}));
  EXPECT_EQ(deletions["A"], 1);
}

TEST_F(EventManagerTest, EventWithoutListenerIsOnlyDeleted) {
  Recorder listener("L", log);
  // Types 9 and 11 sit on either side of the posted 10, so a lookup that settles for a
  // neighbouring type would show up in the log.
  events->Subscribe(9, &listener);
  events->Subscribe(11, &listener);
  events->Post(Make(10, "unused number"));
  events->Post(nullptr);  // ignored rather than crashing the dispatch
  events->DispatchAll();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(deletions["unused number"], 1);
}

TEST_F(EventManagerTest, DispatchFromInsideAListenerLeavesThePassToFinish) {
  Recorder listener("L", log);
  listener.action = [&](NamedEvent* event) {
    if (event->name == "A") events->Post(Make(1, "C"));
    // Runs for B and C as well, so each delivery tries to start a nested pass. Each event must
    // still be heard and deleted exactly once.
    events->DispatchAll();
  };
  events->Subscribe(1, &listener);
  events->Post(Make(1, "A"));
  events->Post(Make(1, "B"));
  events->DispatchAll();
  EXPECT_EQ(log, (std::vector<std::string>{"L:A", "L:B", "L:C"}));
  EXPECT_EQ(deletions, (std::map<std::string, int>{{"A", 1}, {"B", 1}, {"C", 1}}));
  EXPECT_TRUE(events->queue.empty());
}

TEST_F(EventManagerTest, ResetDeletesQueuedEventsAndDropsSubscriptions) {
  Recorder listener("L", log);
  events->Subscribe(1, &listener);
  events->Post(Make(1, "A"));
  events->Reset();
  // A was still queued, so it is deleted without being delivered.
  EXPECT_EQ(deletions["A"], 1);
  events->Post(Make(1, "B"));
  events->DispatchAll();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(deletions["B"], 1);
}

}  // namespace
