// The replay file: what the outside world answered a run of the game, one
// segment per second of game time, each closed by a checkpoint of what the
// device showed. Text, so that a replay can be read and edited by hand.
//
//   skyfall replay 2
//   game skyfall-1
//   screen 240 320
//   start 100000
//   executable /home/me/skyfall/bin/game
//   w 1 1                          OpenWindow: first answer, then run lengths
//   x /home/me/skyfall/bin/game    ExecutablePath, one answer a line
//   t 0:3 3*999 2                  Ticks: [delta:]calls[*repeats]
//   b 1 1000                       BeginFrame
//   i 812 down:120,200 up:120,200 4  PollInput: "nothing" runs and events
//   c 1000 101000 9f3a...e1 2 77c0...04   frame, tick, frame hash, sounds, sound hash
//   end
//
// Version 1 (release 1.0.0) has a line "trace 0" or "trace 1" before the
// executable: its core also read the clock for each message it posted and
// each sound it started, and with the trace on for every device call.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::replay {

constexpr int kFormatVersion = 2;
// Which game made the replay; another one shows as a different picture.
constexpr char kGame[] = "skyfall-1";

// ---- What a real run can hold
// A replay claiming more is refused when read, so that a small file cannot
// keep the game busy for hours. Each pass of the game's loop looks at its
// input, reads the clock, then draws a frame if one is due (at most one a
// millisecond) or sleeps 1 ms, and every host moves its clock by at least
// that sleep. A segment is one second of game time; the counts in brackets
// are the most that the golden runs, the timedemo and a desktop recording
// held in a second.
constexpr uint32_t kSegmentMs = 1000;
// Frames drawn, and each other yes-or-no answer: one a millisecond, and the
// one the second opens on [1000].
constexpr uint32_t kMostFrames = kSegmentMs + 1;
// Looks at an empty input queue: two passes a millisecond (a frame's, a
// sleep's), each looking at most twice, and once more for each input in the
// second [2020, with 20 inputs].
constexpr uint32_t kMostEmptyPolls = 4 * kMostFrames;
// Inputs: a host passes on what its devices report, and the fastest of
// them, a pointer, reports 8000 times a second, a move each; twice that
// leaves room for presses, lifts, keys and changes of focus [20].
constexpr uint32_t kMostInputs = 2 * 8 * kSegmentMs;
// Text answers of each kind, why the window failed and the executable's
// path: the game asks for them as it opens its window and finds its files,
// never more often than once a pass, like the yes-or-no answers [1].
constexpr uint32_t kMostTexts = kMostFrames;
// Tick counts read: at most 1000 a frame, the two of each other pass
// included [22 at one tick; 5032 in a second].
constexpr uint64_t kMostTicks = 1000ull * kMostFrames;
// Watched at real speed, a replay waits out a leap of its clock no longer
// than this: the game takes more than a second between two frames for a
// stall (the machine slept) and pauses, so a longer wait would only show a
// still picture; a tenth more keeps every gap the game plays through.
constexpr uint32_t kLongestWaitMs = 1100;
// A line holds one kind of answer for one second: 64 times the longest line
// a desktop recording wrote (957 bytes), more than a second of moves from a
// 1000 Hz mouse. More inputs than that go on further lines.
constexpr size_t kLongestLine = 64 * 1024;
// The desktop writes about 66 KB a minute of play and game-sim 26 KB, so
// this is two hours of play or more.
constexpr size_t kLargestFile = 8 * 1024 * 1024;

struct Header {
  int version = kFormatVersion;  // 1: its ticks answer messages and sounds too
  std::string game = kGame;
  int width = 0;
  int height = 0;
  uint32_t start = 0;      // the tick count when recording began
  std::string executable;  // where the recorded game ran
};

// What the device showed at a point of the run.
struct Checkpoint {
  uint32_t frame = 0;  // frames presented so far
  uint32_t tick = 0;   // the last tick count answered
  uint64_t frameHash = 0;
  uint32_t sounds = 0;
  uint64_t soundHash = 0;

  bool operator==(const Checkpoint& other) const;
};

// Consecutive calls answering the same tick count: the first answer is the
// previous one plus delta (modulo 2^32), and each of `repeat` groups is
// `calls` answers, the later groups one tick apart.
struct TickRun {
  uint32_t delta = 1;
  uint32_t calls = 1;
  uint32_t repeat = 1;
};

// A stretch of truth values: the first value, then run lengths of
// alternating values.
struct FlagRuns {
  bool first = false;
  std::vector<uint32_t> runs;

  void Add(bool value);
  uint64_t Count() const;
};

// PollInput's answers: a run of "nothing" (nothing > 0) or one event.
struct InputAnswer {
  uint32_t nothing = 0;
  InputEvent event{InputEvent::Quit};
};

enum Flag { kOpenWindow, kOpenDisplay, kOtherCopy, kBeginFrame, kFlags };
enum Text { kWindowError, kExecutablePath, kTexts };

// The answers of one second of game time, in the order they were given
// for each kind of call.
struct Segment {
  std::vector<TickRun> ticks;
  std::array<FlagRuns, kFlags> flags;
  std::vector<InputAnswer> input;
  std::array<std::vector<std::string>, kTexts> texts;
  Checkpoint checkpoint;

  void AddTick(uint32_t delta);
  // Folds the last group of tick calls into its run; before writing.
  void CloseTicks();
  void AddInput(bool any, const InputEvent& event);
};

struct Replay {
  Header header;
  std::vector<Segment> segments;
  bool complete = false;  // the file ends with its end mark
};

void WriteHeader(std::ostream& out, const Header& header);
// The segment's answers, then its checkpoint line.
void WriteSegment(std::ostream& out, const Segment& segment);
void WriteEnd(std::ostream& out);

// The whole file. Fails, with the reason, for a file that is not a replay,
// has another format version (or is of version 1 with the trace on), is damaged before its last
// line, is larger than kLargestFile or has a line longer than kLongestLine, or claims more for a
// second than a real run holds. A file cut short keeps the segments before the cut, with complete
// false.
Result ReadReplay(std::istream& in, Replay& replay);

// Fails, with the reason, for a segment that holds more answers than a
// second of a real run, which the reader would refuse.
Result WithinASecond(const Segment& segment);

}  // namespace platform::replay
