// Any bytes as a replay file, played with the game as `game-sim --replay`
// plays it: refused (2) with one line on err, or played to one line on out
// that says how it went (0 or 1), and never more frames than the file's
// seconds can hold. libFuzzer's time and memory limits bound each input.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzDevice.h"
#include "platform/core.h"
#include "platform/sim/GameSim.h"
#include "replay/ReplayFile.h"

namespace {

using fuzz::Check;

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The frame count the out line names: "at frame N" or "matches: N frames".
uint64_t FramesPlayed(const std::string& out) {
  size_t at = out.rfind("matches: ");
  if (at != std::string::npos) return std::stoull(out.substr(at + 9));
  at = out.find(" at frame ");
  return at == std::string::npos ? 0 : std::stoull(out.substr(at + 10));
}

uint64_t Checkpoints(const std::string& text) {
  uint64_t count = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) count += StartsWith(line, "c ");
  return count;
}

// Played from a file, as game-sim plays it; one per fuzzing process.
const std::string& ReplayFile() {
  static const std::string file = "/tmp/fuzz-player-" + std::to_string(getpid()) + ".txt";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(ReplayFile(), std::ios::binary | std::ios::trunc) << text;
  std::istringstream in;
  std::ostringstream out, err;
  int status =
      platform::sim::GameSimMain({"--replay", ReplayFile()}, in, out, err, platform::RunGame);
  Check(status >= 0 && status <= 2, "a replay ends in 0, 1 or 2");
  if (status == 2) {
    Check(out.str().empty() && StartsWith(err.str(), "game-sim: cannot replay "),
          "a refusal says why on err, and nothing on out");
    return 0;
  }
  Check(err.str().empty(), "a replay played says nothing on err");
  const std::string said = out.str();
  bool known = StartsWith(said, "replay matches: ") || StartsWith(said, "replay ends early at ") ||
               StartsWith(said, "replay stopped at ");
  Check(status == 0 ? known : StartsWith(said, "replay diverged at frame "),
        "the line says how it went, and the status agrees");
  Check(FramesPlayed(said) <= platform::replay::kMostFrames * (Checkpoints(text) + 1),
        "no more frames than the file's seconds hold");
  return 0;
}
