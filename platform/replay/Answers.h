// The answers of one replay segment, handed out call by call in the order
// they were recorded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ReplayFile.h"

namespace platform::replay {

class Answers {
 public:
  explicit Answers(const Segment* segment = nullptr) : segment(segment) {}

  // Each is false when the segment has no answer left of that kind.
  bool Tick(uint32_t previous, uint32_t& tick);
  bool Flag(Flag kind, bool& answer);
  bool Input(bool& any, InputEvent& event);
  bool Text(Text kind, std::string& answer);
  // The name of a kind of call with answers left, or empty when none has.
  std::string Left() const;

 private:
  struct Position {
    size_t item = 0;   // run, token or line
    uint64_t used = 0; // answers taken from it
  };
  const Segment* segment;
  Position ticks;
  uint32_t group = 0;  // the group within the tick run
  std::array<Position, kFlags> flags{};
  Position input;
  std::array<size_t, kTexts> texts{};
};

// "the tick count", for divergence lines.
const char* CallName(Flag kind);
const char* CallName(Text kind);
extern const char kTicksName[];
extern const char kInputName[];

}  // namespace platform::replay
