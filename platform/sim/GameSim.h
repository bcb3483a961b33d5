// game-sim: the game on the simulated device, driven by a script of timed
// input. Everything but main lives here, so tests run it in-process with a
// game of their own.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "Script.h"
#include "platform/commandline.h"
#include "platform/sim.h"

namespace platform::sim {

struct Arguments {
  Options device;
  std::string script = "-";  // "-" is standard input
  std::string trace;         // empty: no trace written
  std::string record;        // empty: no replay written
  std::string replay;        // a replay to play instead of a script
  uint32_t shotEvery = 0;    // with replay: a screenshot every this many ms
  std::string shotFolder;    // into this folder
};

// game-sim's command line, whose options are read into `parsed`.
process::CommandLine SimCommandLine(Arguments& parsed);

// Runs the game on the installed simulator, each command taking effect when
// the waits before it have passed, and posts WM_QUIT when the script ends
// with the game still running. Commands still pending when the game ends are
// dropped. A screenshot that cannot be written is reported on err; the
// answer is the game's status, or 1 when the game's 0 would hide such a loss.
int RunScript(const std::vector<Command>& script, Simulator& device,
              const std::function<int()>& game, std::ostream& err);

// The whole program, game-sim by name in every line it says (the device's
// reports too): options (--help and --version answer and end it), script,
// run, trace file, summary line "frames F, virtual ms T, sounds S". Bad
// options or a bad script: 2. A
// trace or summary that does not reach its file is reported on err, and
// turns the game's 0 into 1.
int GameSimMain(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err, const std::function<int()>& game);

}  // namespace platform::sim
