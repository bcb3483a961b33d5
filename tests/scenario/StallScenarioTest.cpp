// A real-time host stopped in the middle of a game (the machine slept, the
// page was hidden): past the device's stall threshold the paced clock hands
// the gap over at once and the game pauses, as if the menu button had been
// tapped at the last frame; below it the missed milliseconds are played back
// to back and the game goes on as if nothing had happened. Both sides read
// one threshold; were they two, a stall between them would race through the
// gap or jump the world forward.
#include <gtest/gtest.h>

#include <memory>

#include "Menus.h"
#include "Pictures.h"
#include "SimRun.h"
#include "device.h"
#include "port/PacedClock.h"
#include "port/RefreshBeat.h"

using namespace scenario;

namespace {

// Real time that moves only when the host waits (to the next 60 Hz
// refresh), or when the test stops the host.
class StoppedHost : public platform::port::RealTimeHost {
 public:
  explicit StoppedHost(double start) : now(start) {}
  double Now() override { return now; }
  bool Passed() override { return beat.Passed(now); }
  bool Wait(double) override {
    now = beat.Next(now);
    return false;
  }

  double now;

 private:
  platform::port::RefreshBeat beat{60};
};

// The simulator, its game clock paced as the desktop and the page pace it:
// the script's actions fall due on the game's clock, which the paced clock
// moves. It draws every refresh: the idle beat is not what is looked at.
class PacedSimulator : public platform::sim::Simulator {
 public:
  PacedSimulator() : host(Now()), paced(host, false) {}

  // The host stands still for this long once the game's clock reaches tick.
  void StopAt(uint32_t tick, double milliseconds) {
    At(tick, [this, milliseconds] { host.now += milliseconds; });
  }

  uint32_t Ticks() override { return paced.Ticks(); }
  void Sleep(uint32_t milliseconds) override {
    paced.Sleep(milliseconds);
    Advance(paced.Ticks() - Now());
  }
  bool BeginFrame() override { return paced.BeginFrame(); }

 private:
  StoppedHost host;
  platform::port::PacedClock paced;
};

const int kMenuButtonX = 225, kMenuButtonY = 305;
const Region kAboveTheGround{0, 0, 240, 200};

// A Survival game whose host stops 2.5 s in for `stop` ms (none: 0), the
// menu button tapped then or not, and the screen `shotAfter` + 1000 ms later
// on the game's clock.
SimRun RunStopped(double stop, bool menuTapped, double shotAfter) {
  Script script;
  const uint32_t stopsAt = StartGame(script, kMenuShown, Survival, Easy) + 2500;
  if (menuTapped) script.Tap(stopsAt, kMenuButtonX, kMenuButtonY);
  const uint32_t shot = stopsAt + static_cast<uint32_t>(shotAfter) + 1000;
  script.Shot(shot, "later.png");
  script.End(shot + 100);
  auto device = std::make_unique<PacedSimulator>();
  if (stop > 0) device->StopAt(device->Now() + stopsAt, stop);
  return RunOnDevice(script, std::move(device));
}

TEST(StallScenario, AStallPausesTheGameAndAShortStopIsPlayedThrough) {
  for (double stop : {500.0, 1500.0, 30000.0}) {
    SCOPED_TRACE(stop);
    const bool stalls = stop > kStalledMs;
    SimRun stopped = RunStopped(stop, false, stop);
    SimRun expected = RunStopped(0, stalls, stop);
    ASSERT_EQ(0, stopped.status) << stopped.err;
    ASSERT_EQ(0, expected.status) << expected.err;
    // The sky, its asteroids, the clock and the pause menu over them. The
    // satellite below may stand a frame apart: a stall pauses the game at
    // its last frame before the stop, the tap at the first after.
    EXPECT_EQ(0, Differences(expected.Shot("later.png"), stopped.Shot("later.png"), kAboveTheGround));
  }
}

}  // namespace
