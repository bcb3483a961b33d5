/*
 * Unpacks the run-length coded answers of a segment, keeping a separate position for each kind of
 * call, so the kinds may be asked for in any interleaving. A call that finds no segment or no
 * answer left returns false and leaves its outputs untouched.
 */
#include "Answers.h"

#include <algorithm>

namespace platform::replay {

const char kTicksName[] = "the tick count";
const char kInputName[] = "input";

const char* CallName(Flag kind) {
  static const char* const names[kFlags] = {"a window", "the game display", "another copy",
                                            "a frame to draw"};
  return names[kind];
}

const char* CallName(Text kind) {
  static const char* const names[kTexts] = {"why the window failed", "the executable path"};
  return names[kind];
}

namespace {

// Takes one answer from the item; moves on to the next once it is used up.
void Take(size_t& item, uint64_t& used, uint64_t size) {
  if (++used < size) return;
  used = 0;
  ++item;
}

// An event serves one call; an answer whose nothing is 5 serves five calls without an event.
uint64_t Size(const InputAnswer& answer) { return std::max<uint32_t>(answer.nothing, 1); }

}  // namespace

// The first call of a run adds delta, the first call of each later group adds 1, and the rest
// repeat previous, so previous must be the last tick given. From 100, a run with delta 16, calls 3
// and repeat 2 gives 116 three times, then 117 three times.
bool Answers::Tick(uint32_t previous, uint32_t& tick) {
  if (!segment || ticks.item >= segment->ticks.size()) return false;
  const TickRun& run = segment->ticks[ticks.item];
  tick = previous;
  if (ticks.used == 0) tick += group == 0 ? run.delta : 1;
  if (++ticks.used == run.calls) {
    ticks.used = 0;
    if (++group == run.repeat) {
      group = 0;
      ++ticks.item;
    }
  }
  return true;
}

bool Answers::Flag(replay::Flag kind, bool& answer) {
  if (!segment) return false;
  const FlagRuns& runs = segment->flags[kind];
  Position& at = flags[kind];
  if (at.item >= runs.runs.size()) return false;
  // Runs alternate: with first true and runs of 3 and 2, three calls get true, then two get false.
  answer = at.item % 2 == 0 ? runs.first : !runs.first;
  Take(at.item, at.used, runs.runs[at.item]);
  return true;
}

bool Answers::Input(bool& any, InputEvent& event) {
  if (!segment || input.item >= segment->input.size()) return false;
  const InputAnswer& answer = segment->input[input.item];
  any = answer.nothing == 0;
  if (any) event = answer.event;
  Take(input.item, input.used, Size(answer));
  return true;
}

bool Answers::Text(replay::Text kind, std::string& answer) {
  if (!segment || texts[kind] >= segment->texts[kind].size()) return false;
  answer = segment->texts[kind][texts[kind]++];
  return true;
}

std::string Answers::Left() const {
  if (!segment) return {};
  if (ticks.item < segment->ticks.size()) return kTicksName;
  for (int kind = 0; kind < kFlags; ++kind) {
    if (flags[kind].item < segment->flags[kind].runs.size()) {
      return CallName(static_cast<replay::Flag>(kind));
    }
  }
  if (input.item < segment->input.size()) return kInputName;
  for (int kind = 0; kind < kTexts; ++kind) {
    if (texts[kind] < segment->texts[kind].size()) return CallName(static_cast<replay::Text>(kind));
  }
  return {};
}

}  // namespace platform::replay
