// The virtual clock and scheduled actions, across the 2^32 wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Calls.h"
#include "DeviceTest.h"

using support::DeviceTest;

class SimulatorTest : public DeviceTest {
 protected:
  void StartAt(uint32_t tick, uint32_t step = 1) {
    platform::sim::Options options;
    options.startTick = tick;
    options.step = step;
    Reinstall(options);
  }
  // Each action notes the clock it saw.
  std::function<void()> Note(const std::string& name) {
    // The name is copied into the action, which runs later; the clock is read when it runs, not
    // when it is scheduled.
    return [this, name] { seen.push_back(name + "@" + std::to_string(device->Now())); };
  }
  std::vector<std::string> seen;
};

TEST_F(SimulatorTest, ClockMovesOnlyBySleepAndWraps) {
  StartAt(0xFFFFFFF0u, 3);
  EXPECT_EQ(0xFFFFFFF0u, GetTickCount());
  EXPECT_EQ(0xFFFFFFF0u, GetTickCount()) << "reading the clock does not move it";
  Sleep(5);
  // Sleep(5) at step 3 moves 15 ms, from 0xFFFFFFF0 to 0xFFFFFFFF; the next Sleep(1) adds 3 and
  // wraps to 2.
  EXPECT_EQ(0xFFFFFFFFu, GetTickCount()) << "one Sleep(1) lasts step ms";
  Sleep(1);
  EXPECT_EQ(2u, GetTickCount());
  device->Advance(10);
  EXPECT_EQ(12u, GetTickCount()) << "Advance is not scaled by the step";
  support::ExpectCallsIgnoringOthers(0, {{"Sleep", "5"}, {"Sleep", "1"}});
}

// Actions are ordered by distance from the clock, not by plain number: 0xFFFFFFF8 is 8 ms ahead
// and 5 is 21 ms ahead. The two at 5 run in the order they were scheduled.
TEST_F(SimulatorTest, ActionsRunAtTheirOwnTickAcrossTheWrap) {
  StartAt(0xFFFFFFF0u);
  device->At(5, Note("after-wrap"));
  device->At(0xFFFFFFF8u, Note("before-wrap"));
  device->At(5, Note("after-wrap-second"));
  device->At(100, Note("later"));
  Sleep(0x30);
  EXPECT_EQ((std::vector<std::string>{"before-wrap@4294967288", "after-wrap@5",
                                      "after-wrap-second@5"}),
            seen);
  EXPECT_EQ(0x20u, device->Now());
}

TEST_F(SimulatorTest, DueActionsRunWhenTheGameLooksAtItsQueue) {
  uint32_t start = device->Now();
  device->At(start, [this] { device->Queue({platform::InputEvent::KeyDown, 0, 0, VK_F1}); });
  // An action whose tick has passed still runs, and sees the present clock instead of its own
  // tick.
  device->At(start - 10, Note("overdue"));
  EXPECT_TRUE(seen.empty()) << "nothing runs at scheduling time";
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(UINT{WM_KEYDOWN}, message.message);
  EXPECT_EQ((std::vector<std::string>{"overdue@" + std::to_string(start)}), seen);
}

TEST_F(SimulatorTest, ActionsMayScheduleMore) {
  uint32_t start = device->Now();
  device->At(start + 2, [this, start] {
    device->At(start + 4, Note("chained"));
    device->At(start, Note("immediate"));
  });
  device->Advance(10);
  // The action asked for at start runs at start + 2, when it was scheduled, and the same Advance
  // also reaches the one at start + 4.
  EXPECT_EQ((std::vector<std::string>{"immediate@" + std::to_string(start + 2),
                                      "chained@" + std::to_string(start + 4)}),
            seen);
  device->At(start + 20, Note("dropped"));
  device->DropActions();
  // The clock passes start + 20 here, on its way to start + 30, so only DropActions keeps the
  // third note away.
  device->Advance(20);
  EXPECT_EQ(2u, seen.size());
}
