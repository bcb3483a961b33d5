// The desktop backend and its command line as main sees them: made here,
// without SDL's headers in the way of whoever includes this.
#pragma once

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

}  // namespace platform::desktop
