// The desktop backend and its command line as main sees them: made here,
// without SDL's headers in the way of whoever includes this.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/commandline.h"
#include "port/Keys.h"

namespace platform::desktop {

std::unique_ptr<Backend> MakeBackend(port::KeyMap keys);

// What the game's command line asks for.
struct GameArguments {
  std::string record;  // a replay to record; empty: none
  std::string play;    // a replay to show instead of a game; empty: none
  bool deviceKeys = false;
};

// The game's command line, whose options are read into `parsed`: the source
// of its parser, its --help and the manual page's OPTIONS.
process::CommandLine GameCommandLine(GameArguments& parsed);

// Shows the replay in `file` in a window, steered by the viewer's keys, its
// time bar in the window's title; the answer and lines are PlayReplay's.
int WatchReplay(const std::string& file, std::ostream& out, std::ostream& err,
                const std::function<int()>& game);

}  // namespace platform::desktop
