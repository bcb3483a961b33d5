// The paced clock against a host whose time the test moves: the game's
// loop (as Application::Run has it: a frame when the tick moved, Sleep(1)
// when it did not) sees every millisecond, draws only once it has caught up
// and once per refresh, and the host sleeps once a refresh and once an input;
// on a still screen, a few times a second.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "device.h"
#include "port/PacedClock.h"
#include "port/RefreshBeat.h"

namespace platform::port {
namespace {

// Real time moves only when the host waits or the game works.
class FakeHost : public RealTimeHost {
 public:
  double Now() override { return now; }
  bool Passed() override { return beat.Passed(now); }
  bool Wait(double until) override {
    ++waits;
    const double wake = std::max(beat.Next(now), until);
    if (!inputs.empty() && inputs.front() < wake) {
      now = std::max(now, inputs.front());
      return true;
    }
    now = wake;
    return false;
  }

  double now = 5000.25;
  std::deque<double> inputs;  // when input arrives, in real time
  int waits = 0;
  RefreshBeat beat{60};
};

struct Frame {
  uint32_t tick;  // the tick of the Update after the drawing
  double at;      // real time of the drawing
};

// The game's loop over real time up to `until`, each Update costing `work`
// real milliseconds; input is looked at first on every pass, and wakes the
// clock as a backend's input does. The picture changes at the given ticks
// (in the game's time); a frame that shows a change wakes the clock, as a
// backend's does when what it shows changed. In the background the game
// draws nothing.
class Loop {
 public:
  Loop(FakeHost& host, PacedClock& clock) : host(host), clock(clock) {}

  void RunUntil(double until, double work = 0.002) {
    int32_t next = static_cast<int32_t>(clock.Ticks());
    while (host.now < until) {
      while (!host.inputs.empty() && host.inputs.front() <= host.now) {
        host.inputs.pop_front();
        inputTicks.push_back(clock.Ticks());
        clock.Wake();
      }
      const uint32_t now = clock.Ticks();
      if (static_cast<int32_t>(now - static_cast<uint32_t>(next)) >= 0) {
        const bool draws = !background && clock.BeginFrame();
        updates.push_back(clock.Ticks());
        if (draws) Draw();
        host.now += work;
        next = static_cast<int32_t>(now + 1);
      } else {
        clock.Sleep(1);
      }
    }
  }

  FakeHost& host;
  PacedClock& clock;
  bool background = false;
  std::deque<uint32_t> changes;  // ticks at which the picture changes
  std::vector<uint32_t> updates;
  std::vector<Frame> frames;
  std::vector<uint32_t> inputTicks;

 private:
  void Draw() {
    frames.push_back({clock.Ticks(), host.now});
    bool changed = false;
    while (!changes.empty() && static_cast<int32_t>(clock.Ticks() - changes.front()) >= 0) {
      changes.pop_front();
      changed = true;
    }
    if (changed) clock.Wake();
  }
};

TEST(PacedClock, TheGamePlaysEveryMillisecondAndTheHostWakesOncePerRefresh) {
  FakeHost host;
  PacedClock clock(host);
  const double start = host.now;
  Loop loop(host, clock);
  loop.RunUntil(start + 1000);
  ASSERT_GE(loop.updates.size(), 999u);
  EXPECT_LE(loop.updates.size(), 1001u);
  for (size_t i = 1; i < loop.updates.size(); ++i) {
    ASSERT_EQ(loop.updates[i] - loop.updates[i - 1], 1u) << "update " << i;
  }
  // 60 refreshes a second: one wait and one frame each.
  EXPECT_GE(host.waits, 59);
  EXPECT_LE(host.waits, 61);
  EXPECT_GE(loop.frames.size(), 59u);
  EXPECT_LE(loop.frames.size(), 61u);
  // A frame shows the game as it stands at that real time.
  for (const Frame& frame : loop.frames) {
    const auto played = static_cast<int32_t>(frame.tick - loop.updates.front());
    EXPECT_LT(std::abs(played - (frame.at - start)), 1.01) << "at " << frame.at - start;
  }
}

TEST(PacedClock, InputWakesTheHostAndReachesTheGameBeforeTheNextFrame) {
  FakeHost quiet;
  PacedClock quietClock(quiet);
  Loop(quiet, quietClock).RunUntil(quiet.now + 200);
  FakeHost host;
  PacedClock clock(host);
  const double start = host.now;
  Loop loop(host, clock);
  host.inputs = {start + 107.3};
  loop.RunUntil(start + 200);
  ASSERT_EQ(loop.inputTicks.size(), 1u);
  EXPECT_EQ(host.waits, quiet.waits + 1) << "one wake more than the refreshes alone";
  // The first frame after the input is drawn after the game has seen it.
  for (const Frame& frame : loop.frames) {
    if (frame.at < start + 107.3) continue;
    EXPECT_GE(frame.tick, loop.inputTicks[0]);
    EXPECT_LT(frame.at, start + 107.3 + 1000.0 / 60);
    break;
  }
}

TEST(PacedClock, AGapIsPlayedBackToBackUnlessItIsAStall) {
  struct Case {
    double gap;
    bool stalled;
  } cases[] = {{400, false}, {kStalledMs - 100.0, false}, {1500, true}, {60000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    FakeHost host;
    PacedClock clock(host);
    Loop loop(host, clock);
    loop.RunUntil(host.now + 50);
    const size_t before = loop.updates.size();
    host.now += c.gap;  // the process stood still
    loop.RunUntil(host.now + 50);
    std::vector<uint32_t> steps;
    for (size_t i = before; i < loop.updates.size(); ++i) {
      if (loop.updates[i] - loop.updates[i - 1] != 1) steps.push_back(loop.updates[i] - loop.updates[i - 1]);
    }
    if (c.stalled) {
      // The game sees the gap at once, as one step longer than a stall.
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_GT(steps[0], kStalledMs);
      EXPECT_LT(loop.updates.size() - before, 200u);
    } else {
      EXPECT_TRUE(steps.empty());
      EXPECT_GE(loop.updates.size() - before, static_cast<size_t>(c.gap));
    }
  }
}

// The threshold itself, with the game exactly caught up when the host stops:
// as far behind as the threshold is still played; a millisecond more is not.
TEST(PacedClock, AsFarBehindAsTheStallThresholdIsStillPlayed) {
  struct Case {
    double behind;
    uint32_t step;  // what the game's clock moves by at its next Sleep(1)
  } cases[] = {{kStalledMs - 0.5, 1}, {kStalledMs, 1}, {kStalledMs + 0.5, kStalledMs + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behind);
    FakeHost host;
    PacedClock clock(host);
    const uint32_t before = clock.Ticks();
    host.now += c.behind + 1;  // behind by c.behind once the Sleep(1) is played
    clock.Sleep(1);
    EXPECT_EQ(clock.Ticks() - before, c.step);
  }
}

TEST(PacedClock, NoFrameWhileBehindAndOneARefresh) {
  FakeHost host;
  PacedClock clock(host);
  EXPECT_TRUE(clock.BeginFrame());
  EXPECT_FALSE(clock.BeginFrame()) << "twice in one refresh";
  host.now += 20;  // a refresh passed, and the game is 20 ms behind
  EXPECT_FALSE(clock.BeginFrame());
  for (int i = 0; i < 19; ++i) clock.Sleep(1);
  EXPECT_FALSE(clock.BeginFrame()) << "a millisecond still to play";
  clock.Sleep(1);
  EXPECT_TRUE(clock.BeginFrame());
  EXPECT_EQ(host.waits, 0) << "behind real time, a sleep never waits";
}

constexpr double kRefreshMs = 1000.0 / 60;

// The gaps between the frames drawn from `from` on.
std::vector<double> GapsFrom(const std::vector<Frame>& frames, double from) {
  std::vector<double> gaps;
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i - 1].at >= from) gaps.push_back(frames[i].at - frames[i - 1].at);
  }
  return gaps;
}

// In front the game draws every frame, unchanged; in the background it draws
// nothing. Either way the host ends up waking a few times a second, and the
// game still plays every millisecond.
TEST(PacedClock, AStillScreenSlowsStepByStepToAFewWakeUpsASecond) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "in front");
    FakeHost host;
    PacedClock clock(host);
    const double start = host.now;
    Loop loop(host, clock);
    loop.background = background;
    loop.RunUntil(start + 3000);
    const int waitsBefore = host.waits;
    loop.RunUntil(start + 5000);
    EXPECT_LE(host.waits - waitsBefore, 2 * 5) << "at most 5 wake-ups a second";
    EXPECT_GE(host.waits - waitsBefore, 2 * 4) << "at least 4 wake-ups a second";
    // Up to a beat's milliseconds are still to run when the loop stops.
    ASSERT_GE(loop.updates.size(), 4999u - IdleBeat::kSlowestGapMs);
    for (size_t i = 1; i < loop.updates.size(); ++i) {
      ASSERT_EQ(loop.updates[i] - loop.updates[i - 1], 1u) << "update " << i;
    }
    if (background) {
      EXPECT_TRUE(loop.frames.empty());
      continue;
    }
    // Every refresh for the still second, then gaps that grow to the slowest.
    for (size_t i = 1; i < loop.frames.size() && loop.frames[i].at < start + 1000; ++i) {
      ASSERT_LT(loop.frames[i].at - loop.frames[i - 1].at, kRefreshMs + 1) << "the still second";
    }
    const std::vector<double> gaps = GapsFrom(loop.frames, start + 1000);
    ASSERT_GE(gaps.size(), 8u);
    int steps = 0;  // gaps between a refresh's and the slowest
    for (size_t i = 1; i < gaps.size(); ++i) {
      EXPECT_GE(gaps[i], gaps[i - 1] - 1) << "gap " << i;
      EXPECT_LE(gaps[i], IdleBeat::kSlowestGapMs + 1) << "gap " << i;
      steps += gaps[i] > 1.5 * kRefreshMs && gaps[i] < IdleBeat::kSlowestGapMs - 1;
    }
    EXPECT_GE(steps, 2) << "step by step";
    EXPECT_GE(gaps.back(), IdleBeat::kSlowestGapMs - 1);
  }
}

// A host with input already waiting: it says so at once, and the game then
// takes it.
class InputWaiting : public FakeHost {
 public:
  bool Wait(double until) override {
    if (inputs.empty()) return FakeHost::Wait(until);
    inputs.clear();
    ++waits;
    return true;
  }
};

// Ahead of real time, the game still looks at input at once: its sleep ends
// where the host wakes for it, not at the next refresh.
TEST(PacedClock, ASleepEndsAtInputThoughTheGameIsAhead) {
  InputWaiting host;
  PacedClock clock(host);
  const double asleep = host.now;
  host.inputs = {asleep};
  clock.Sleep(1);
  EXPECT_EQ(1, host.waits);
  EXPECT_EQ(asleep, host.now);
}

// After a still second and more: input is drawn within a refresh; a changed
// picture with no input within a quarter second, whenever it comes, during
// the slowing down and at every millisecond of the slowest beat's phase; and
// then every refresh draws again.
TEST(PacedClock, InputOrAChangedFrameBringsBackEveryRefreshAtOnce) {
  struct Case {
    bool input;  // else the picture changes by itself
    double at;   // real milliseconds after the start
  };
  std::vector<Case> cases = {{true, 3000.3}, {true, 3120.9}, {true, 1050}};
  for (double at = 1000; at < 1300; at += 3) cases.push_back({false, at});
  for (double at = 3000; at <= 3000 + IdleBeat::kSlowestGapMs; ++at) cases.push_back({false, at});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.input ? "input" : "a change") << " at " << c.at);
    FakeHost host;
    PacedClock clock(host);
    const double start = host.now;
    const uint32_t changeTick = clock.Ticks() + static_cast<uint32_t>(c.at);
    Loop loop(host, clock);
    if (c.input) {
      host.inputs = {start + c.at};
    } else {
      loop.changes = {changeTick};
    }
    loop.RunUntil(start + c.at + 600);
    // The first frame drawn after the input, or the first that shows the change.
    size_t shown = 0;
    while (shown < loop.frames.size() &&
           (c.input ? loop.frames[shown].at < start + c.at
                    : static_cast<int32_t>(loop.frames[shown].tick - changeTick) < 0)) {
      ++shown;
    }
    ASSERT_LT(shown, loop.frames.size());
    EXPECT_LE(loop.frames[shown].at - (start + c.at), c.input ? kRefreshMs : 250);
    if (c.input) {
      ASSERT_EQ(loop.inputTicks.size(), 1u);
      EXPECT_GE(loop.frames[shown].tick, loop.inputTicks[0]) << "the frame shows the input";
    }
    for (double gap : GapsFrom(loop.frames, loop.frames[shown].at)) {
      ASSERT_LT(gap, kRefreshMs + 1) << "every refresh again";
    }
  }
}

TEST(PacedClock, WithoutTheIdleBeatEveryRefreshDrawsHoweverStill) {
  FakeHost host;
  PacedClock clock(host, false);
  const double start = host.now;
  Loop loop(host, clock);
  loop.RunUntil(start + 3000);
  EXPECT_GE(loop.frames.size(), 179u);
  EXPECT_GE(host.waits, 179);
}

}  // namespace
}  // namespace platform::port
