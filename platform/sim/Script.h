// game-sim scripts: one command a line, checked as a whole before a run.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform::sim {

struct Command {
  enum Kind { Wait, Down, Up, Move, Tap, KeyDown, KeyUp, Key, FocusOff, FocusOn, Shot, Quit };
  Kind kind = Wait;
  int line = 0;        // where it stands in the script, from 1
  uint32_t ms = 0;     // Wait
  int x = 0;           // Down, Up, Move, Tap: device pixels
  int y = 0;
  unsigned key = 0;    // KeyDown, KeyUp, Key: virtual-key code
  std::string file;    // Shot
};

// The longest a script may wait in all: its times stay comparable as signed
// 32-bit differences from the start tick.
constexpr uint32_t kLongestScript = 2147483647;

// Reads every line. Fails on the first bad one, with the reason
// "line N: <reason>"; blank lines and lines starting with # are skipped.
Result ParseScript(std::istream& in, std::vector<Command>& commands);

}  // namespace platform::sim
