// game-sim --replay: a recorded run, from any device, played on the
// simulator and checked at every checkpoint.
#pragma once

#include <functional>
#include <iosfwd>

#include "GameSim.h"

namespace platform::sim {

// With shotEvery, writes the display memory every shotEvery ms of game time
// into shotFolder (made if need be) as <ms>.png. The answer is PlayReplay's.
int ReplayOnSimulator(const Arguments& arguments, std::ostream& out, std::ostream& err,
                      const std::function<int()>& game);

}  // namespace platform::sim
