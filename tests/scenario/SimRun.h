// Runs the game-sim executable as a player's device would: in a fresh
// working directory of its own, from a script, and reads back what it left
// there (screenshots, the trace, the log).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/sim.h"

namespace scenario {

// A timed script, written with absolute times from power-on and turned into
// game-sim's waits.
class Script {
 public:
  // Appends a command line ("tap 100 130") due `at` ms after power-on.
  Script& At(uint32_t at, const std::string& line);
  Script& Tap(uint32_t at, int x, int y);
  Script& Shot(uint32_t at, const std::string& name);
  // The script ends, and the game is told to quit, at this time, or with
  // its last command if that comes later.
  Script& End(uint32_t at);
  // Every command of the other script, at its own time.
  Script& Merge(const Script& other);

  uint32_t EndTime() const { return end; }
  // game-sim's text: commands in time order (equal times keep the order in
  // which they were added), with the waits between them.
  std::string Text() const;

 private:
  struct Line {
    uint32_t at;
    std::string text;
  };
  std::vector<Line> lines;
  uint32_t last = 0;  // the time of the latest command
  uint32_t end = 0;
};

// RGB565 pixels of a screenshot or a reference picture, rows top first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;

  uint16_t At(int x, int y) const { return pixels[y * width + x]; }
  bool Empty() const { return pixels.empty(); }
};

struct SimRun {
  int status = -1;
  std::string out;  // standard output: the summary line
  std::string err;
  std::string dir;  // the working directory of the run, removed with the last copy

  // The screenshot written by "shot NAME"; empty when there is none.
  Picture Shot(const std::string& name) const;
  std::string File(const std::string& name) const;
  // The summary's three numbers.
  int Frames() const;
  uint32_t VirtualMs() const;
  int Sounds() const;

  std::shared_ptr<const support::TempFolder> folder;  // holds dir
};

// Runs game-sim with the script and these options in a new temporary
// directory.
SimRun RunGameSim(const Script& script, const std::vector<std::string>& options = {});
// The script played in-process on this device (a simulator, or one derived
// from it), installed for the run.
SimRun RunOnDevice(const Script& script, std::unique_ptr<platform::sim::Simulator> device);
// The script played in-process on the simulator, the machine asleep for
// `asleep` ms from `sleepsAt` after power-on: the clock jumps on and no frame
// is drawn meanwhile. Nothing of the script may fall due while it sleeps.
SimRun RunAsleep(const Script& script, uint32_t sleepsAt, uint32_t asleep);
// Runs game-sim with these arguments in a directory of an earlier run, its
// standard output and error into the files named; its exit status. The run
// plays `gameMs` of game time, and is stopped, failing the test, when it
// takes many times as long as that does.
int RunGameSimIn(const std::string& dir, const std::string& arguments, const std::string& out,
                 const std::string& err, uint32_t gameMs);

}  // namespace scenario
