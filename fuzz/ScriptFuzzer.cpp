// Any bytes as a game-sim script: refused with the line that is wrong and
// nothing lost, or parsed into commands that keep every bound and read back
// the same when written out again.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzDevice.h"
#include "platform/sim/Script.h"

namespace {

using fuzz::Check;
using platform::sim::Command;

// Gives the script line for one command, without its newline, which the caller adds. The words and
// the order of the numbers must match what ParseScript accepts, or the second parse fails. A new
// kind of command needs a case here.
std::string Written(const Command& command) {
  switch (command.kind) {
    case Command::Wait:
      return "wait " + std::to_string(command.ms);
    case Command::Down:
      return "down " + std::to_string(command.x) + " " + std::to_string(command.y);
    case Command::Up:
      return "up " + std::to_string(command.x) + " " + std::to_string(command.y);
    case Command::Move:
      return "move " + std::to_string(command.x) + " " + std::to_string(command.y);
    case Command::Tap:
      return "tap " + std::to_string(command.x) + " " + std::to_string(command.y);
    case Command::KeyDown:
      return "keydown " + std::to_string(command.key);
    case Command::KeyUp:
      return "keyup " + std::to_string(command.key);
    case Command::Key:
      return "key " + std::to_string(command.key);
    case Command::FocusOff:
      return "focus off";
    case Command::FocusOn:
      return "focus on";
    case Command::Shot:
      return "shot " + command.file;
    case Command::Quit:
      return "quit";
  }
  // Reached only by a kind with no case above.
  return "";
}

bool Same(const Command& a, const Command& b) {
  return a.kind == b.kind && a.ms == b.ms && a.x == b.x && a.y == b.y && a.key == b.key &&
         a.file == b.file;
}

void CheckBounds(const std::vector<Command>& commands, int lines) {
  // Summed in 64 bits so that many long waits cannot wrap round to a small total and slip under
  // the limit.
  uint64_t waited = 0;
  int previous = 0;
  for (const Command& command : commands) {
    Check(command.line > previous && command.line <= lines, "lines in order, within the script");
    previous = command.line;
    waited += command.ms;
    Check(command.kind == Command::Wait || command.ms == 0, "only a wait waits");
    Check(command.x >= 0 && command.x <= 239 && command.y >= 0 && command.y <= 319,
          "points on the screen");
    // The three key commands must carry a code from 1 to 254; every other kind must leave key at
    // 0.
    bool keyed = command.kind == Command::Key || command.kind == Command::KeyDown ||
                 command.kind == Command::KeyUp;
    Check(keyed ? command.key >= 1 && command.key <= 254 : command.key == 0, "virtual-key codes");
    // Exactly one of the two may hold: a shot with a name passes, and so does a tap without one,
    // but a shot without a name or a tap with one fails.
    Check((command.kind == Command::Shot) != command.file.empty(), "a shot names its file");
  }
  Check(waited <= platform::sim::kLongestScript, "the waits add up to a comparable time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::vector<Command> commands(1);  // a failed parse must leave this alone
  // Marks the single entry, so that a refusal can be shown to have left the vector as it was.
  commands[0].kind = Command::Quit;
  int lines = 0;
  std::string line;
  // A last line without a newline still counts, and a final newline adds none: "a\nb" and "a\nb\n"
  // both give 2. Empty input gives 0, so no refusal of it could name a valid line.
  for (std::istringstream count(text); std::getline(count, line);) ++lines;
  const platform::Result read = platform::sim::ParseScript(in, commands);
  const std::string& error = read.reason;
  if (!read.ok) {
    Check(commands.size() == 1 && commands[0].kind == Command::Quit, "a refusal loses nothing");
    Check(error.rfind("line ", 0) == 0, "a refusal names its line");
    Check(std::stoi(error.substr(5)) >= 1 && std::stoi(error.substr(5)) <= lines,
          "the line named is in the script");
    return 0;
  }
  Check(error.empty(), "no error on success");
  CheckBounds(commands, lines);
  std::string again;
  for (const Command& command : commands) again += Written(command) + "\n";
  std::istringstream reread(again);
  std::vector<Command> parsed;
  Check(platform::sim::ParseScript(reread, parsed).ok, "what was parsed parses again");
  Check(parsed.size() == commands.size(), "as many commands");
  for (size_t i = 0; i < parsed.size(); ++i)
    Check(Same(parsed[i], commands[i]), "the same commands");
  return 0;
}
