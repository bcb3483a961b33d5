// The paced clock against a host whose time the test moves: the game's
// loop (as Application::Run has it: a frame when the tick moved, Sleep(1)
// when it did not) sees every millisecond, draws only once it has caught up
// and once per refresh, and the host sleeps once a refresh and once an input.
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
  bool Wait() override {
    ++waits;
    const double refresh = beat.Next(now);
    if (!inputs.empty() && inputs.front() < refresh) {
      now = std::max(now, inputs.front());
      return true;
    }
    now = refresh;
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
// real milliseconds; input is looked at first on every pass.
class Loop {
 public:
  Loop(FakeHost& host, PacedClock& clock) : host(host), clock(clock) {}

  void RunUntil(double until, double work = 0.002) {
    int32_t next = static_cast<int32_t>(clock.Ticks());
    while (host.now < until) {
      while (!host.inputs.empty() && host.inputs.front() <= host.now) {
        host.inputs.pop_front();
        inputTicks.push_back(clock.Ticks());
      }
      const uint32_t now = clock.Ticks();
      if (static_cast<int32_t>(now - static_cast<uint32_t>(next)) >= 0) {
        const bool draws = clock.BeginFrame();
        updates.push_back(clock.Ticks());
        if (draws) frames.push_back({clock.Ticks(), host.now});
        host.now += work;
        next = static_cast<int32_t>(now + 1);
      } else {
        clock.Sleep(1);
      }
    }
  }

  FakeHost& host;
  PacedClock& clock;
  std::vector<uint32_t> updates;
  std::vector<Frame> frames;
  std::vector<uint32_t> inputTicks;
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

}  // namespace
}  // namespace platform::port
