// Writing and reading the replay text. The reader trusts nothing: every
// number is bounded, every line is checked, and a file that stops early
// keeps what it had up to its last checkpoint.
#include "ReplayFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

#include "Answers.h"
#include "platform/decimal.h"

namespace platform::replay {

namespace {

// The trailing blank is part of the mark, so the version follows it at once. `sizeof kMagic - 1`
// is its length without the terminating NUL.
constexpr char kMagic[] = "skyfall replay ";
// The place of a letter is the number of its Flag: WriteSegment indexes by it and LetterIndex
// turns a letter back into it. A new letter must differ from those of the texts and from 't', 'i'
// and 'c', which ParseBodyLine tests after these.
constexpr char kFlagLetters[kFlags + 1] = "wdob";
constexpr char kTextLetters[kTexts + 1] = "ex";

struct EventName {
  InputEvent::Kind kind;
  const char* name;
  bool point;  // x,y follow; otherwise a key follows for key events
};
// Read both ways: EventToken finds the name by kind, ParseEvent the kind by name.
constexpr EventName kEvents[] = {
    {InputEvent::StylusDown, "down", true},   {InputEvent::StylusUp, "up", true},
    {InputEvent::StylusMove, "move", true},   {InputEvent::KeyDown, "keydown", false},
    {InputEvent::KeyUp, "keyup", false},      {InputEvent::FocusLost, "focuslost", false},
    {InputEvent::FocusGained, "focusgained", false}, {InputEvent::Quit, "quit", false},
};
bool HasKey(InputEvent::Kind kind) { return kind == InputEvent::KeyDown || kind == InputEvent::KeyUp; }

std::string Hex(uint64_t value) {
  // Sixteen digits and the NUL. The zeros in front are needed, as HexNumber takes exactly 16
  // digits.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// A press of the stylus at 12, 34 becomes "down:12,34" and key 27 going down "keydown:27"; an
// event with neither point nor key is its bare name.
std::string EventToken(const InputEvent& event) {
  for (const EventName& entry : kEvents) {
    if (entry.kind != event.kind) continue;
    std::string token = entry.name;
    if (entry.point) token += ':' + std::to_string(event.x) + ',' + std::to_string(event.y);
    if (HasKey(event.kind)) token += ':' + std::to_string(event.key);
    return token;
  }
  return "quit";
}

// Leaves out a delta of 1 and a repeat of 1, the common case. Delta 16 with 3 calls is "16:3";
// delta 1 with 4 calls, repeated 5 times, is "4*5". A clock that went back by one is written with
// delta -1, not 4294967295.
std::string TickToken(const TickRun& run) {
  std::string token;
  if (run.delta != 1) token = std::to_string(static_cast<int32_t>(run.delta)) + ':';
  token += std::to_string(run.calls);
  if (run.repeat != 1) token += '*' + std::to_string(run.repeat);
  return token;
}

// ---- Reading

bool Number32(const std::string& text, uint32_t& value, uint32_t low = 0) {
  int64_t wide = 0;
  // Parsed in 64 bits, so that the bounds are checked before the value is narrowed. `value` is
  // left alone on failure, which ParseInput relies on.
  if (ParseDecimal(text, low, UINT32_MAX, wide) != Parsed::Number) return false;
  value = static_cast<uint32_t>(wide);
  return true;
}

// A signed 32-bit difference, kept as the unsigned number it adds modulo 2^32.
bool Signed32(const std::string& text, uint32_t& value) {
  int64_t wide = 0;
  if (ParseDecimal(text, INT32_MIN, INT32_MAX, wide) != Parsed::Number) return false;
  // -1 becomes 4294967295; adding that to a tick count modulo 2^32 takes one away.
  value = static_cast<uint32_t>(wide);
  return true;
}

bool HexNumber(const std::string& text, uint64_t& value) {
  // With exactly 16 digits the shifts below fill the 64 bits and lose none. It also makes a
  // checkpoint line cut within its last word unreadable, rather than readable with a wrong hash.
  if (text.size() != 16) return false;
  value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return true;
}

// Splits "a:b" at the first separator; `rest` is empty when there is none.
bool Split(const std::string& text, char separator, std::string& first, std::string& rest) {
  size_t at = text.find(separator);
  // Without a separator `at` is npos, and substr then takes the whole text.
  first = text.substr(0, at);
  rest = at == std::string::npos ? std::string() : text.substr(at + 1);
  return at != std::string::npos;
}

// Split at white space, as a stream would split them, without the stream's
// cost on lines of thousands of words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\n\v\f\r", at);
    if (at == std::string::npos) return words;
    // At the last word `end` is npos: substr stops at the line's end, and the next search from
    // npos finds nothing and returns.
    size_t end = line.find_first_of(" \t\n\v\f\r", at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

// Undoes TickToken: "16:3*2" gives delta 16, calls 3, repeat 2. A part the token leaves out keeps
// its value from a fresh TickRun, so those defaults must agree with the 1 that TickToken omits.
bool ParseTick(const std::string& token, TickRun& run) {
  std::string head, tail, calls, repeat;
  run = TickRun();
  std::string body = token;
  if (Split(token, ':', head, tail)) {
    if (!Signed32(head, run.delta)) return false;
    body = tail;
  }
  // The repeat is parsed only when there is a '*'. Zero is refused for it and for the calls, since
  // a run stands for at least one answer.
  if (Split(body, '*', calls, repeat) && !Number32(repeat, run.repeat, 1)) return false;
  return Number32(calls, run.calls, 1);
}

bool ParseEvent(const std::string& token, InputEvent& event) {
  std::string name, arguments, x, y;
  Split(token, ':', name, arguments);
  for (const EventName& entry : kEvents) {
    if (name != entry.name) continue;
    event = InputEvent{entry.kind};
    uint32_t a = 0, b = 0;
    if (entry.point) {
      // The point is stored only after both coordinates have passed; the comma expression ends in
      // true so that a coordinate of 0 does not count as a failure.
      return Split(arguments, ',', x, y) && Number32(x, a) && Number32(y, b) && a <= 65535 &&
             b <= 65535 && ((event.x = static_cast<int>(a)), (event.y = static_cast<int>(b)), true);
    }
    if (HasKey(entry.kind)) return Number32(arguments, event.key) && event.key <= 65535;
    return arguments.empty();
  }
  return false;
}

bool ParseInput(const std::vector<std::string>& words, Segment& segment) {
  for (size_t i = 1; i < words.size(); ++i) {
    InputAnswer answer;
    // A number is a count of empty polls, anything else must be an event. A failed Number32 leaves
    // `nothing` untouched, and a `nothing` of 0 is what marks the answer as an event later on.
    if (!Number32(words[i], answer.nothing, 1) && !ParseEvent(words[i], answer.event)) return false;
    segment.input.push_back(answer);
  }
  // A bare "i" is refused; WriteSegment writes no input line when there are no answers.
  return words.size() > 1;
}

// The first word after the letter is the first answer, and the runs after it alternate: "w 1 3 2"
// is three times true, then twice false.
bool ParseFlags(const std::vector<std::string>& words, FlagRuns& flags) {
  if (words.size() < 3 || (words[1] != "0" && words[1] != "1")) return false;
  flags.first = words[1] == "1";
  for (size_t i = 2; i < words.size(); ++i) {
    uint32_t run = 0;
    if (!Number32(words[i], run, 1)) return false;
    flags.runs.push_back(run);
  }
  return true;
}

bool ParseCheckpoint(const std::vector<std::string>& words, Checkpoint& checkpoint) {
  // The letter and five values, in the order WriteSegment writes them.
  return words.size() == 6 && Number32(words[1], checkpoint.frame) &&
         Number32(words[2], checkpoint.tick) && HexNumber(words[3], checkpoint.frameHash) &&
         Number32(words[4], checkpoint.sounds) && HexNumber(words[5], checkpoint.soundHash);
}

// Where the letter stands among the line letters, or -1. A NUL byte is no
// letter, though strchr would find the terminator for it.
int LetterIndex(const char* letters, char letter) {
  const char* at = letter ? std::strchr(letters, letter) : nullptr;
  return at ? static_cast<int>(at - letters) : -1;
}

// One line of a segment; true when it closes the segment.
bool ParseBodyLine(const std::string& line, Segment& segment, bool& closes) {
  closes = false;
  std::vector<std::string> words = Words(line);
  if (words.empty() || words[0].size() != 1) return false;
  char letter = words[0][0];
  if (int text = LetterIndex(kTextLetters, letter); text >= 0) {
    // A text is cut from the raw line, not from its words, so blanks inside a path or at its end
    // survive. The blank after the letter must be there even for an empty text, which is written
    // as the letter and that blank.
    if (line.size() < 2 || line[1] != ' ') return false;
    segment.texts[text].push_back(line.substr(2));
    return true;
  }
  if (int flag = LetterIndex(kFlagLetters, letter); flag >= 0) {
    return ParseFlags(words, segment.flags[flag]);
  }
  if (letter == 't') {
    for (size_t i = 1; i < words.size(); ++i) {
      TickRun run;
      if (!ParseTick(words[i], run)) return false;
      // Appended, so the ticks of a segment may come on more than one line; the same holds for the
      // inputs.
      segment.ticks.push_back(run);
    }
    return words.size() > 1;
  }
  if (letter == 'i') return ParseInput(words, segment);
  // Only a checkpoint that parsed closes the segment; a bad one leaves `closes` false and the line
  // is refused.
  if (letter == 'c') return closes = ParseCheckpoint(words, segment.checkpoint);
  return false;
}

// The file's lines, each without its newline, read no further than the caps.
class Lines {
 public:
  // Reads from the stream's buffer directly, so the stream's own state flags are not set at the
  // end of the file. A stream without a buffer reads as an empty file.
  explicit Lines(std::istream& in) : buffer(in.rdbuf()) {}

  // False at the end of the file, or when a cap is passed: Status() says which.
  bool Next(std::string& line);
  const Result& Status() const { return status; }
  size_t Number() const { return number; }
  // The line read last ended with a newline.
  bool Terminated() const { return terminated; }
  // Nothing follows the line read last.
  bool Last() const { return !terminated || buffer->sgetc() == std::char_traits<char>::eof(); }

 private:
  std::streambuf* buffer;
  // Counted over the whole file, newlines included.
  size_t bytes = 0;
  size_t number = 0;
  bool terminated = false;
  Result status;  // why the file was read no further
};

bool Lines::Next(std::string& line) {
  line.clear();
  terminated = false;
  if (!buffer) return false;
  for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
    // Counted before the byte is kept: a file of exactly kLargestFile bytes still passes, and one
    // byte more stops the reading.
    if (++bytes > kLargestFile) {
      status = Result::Failure("too large: a replay holds at most " + std::to_string(kLargestFile) +
                               " bytes (8 MiB, hours of play), and this one has more");
      return false;
    }
    if (c == '\n') {
      terminated = true;
      break;
    }
    // The newline was tested first, so a line of exactly kLongestLine bytes passes. WriteInput
    // fills its lines up to the same bound.
    if (line.size() == kLongestLine) {
      status = Result::Failure("damaged replay: line " + std::to_string(number + 1) +
                               " is longer than " + std::to_string(kLongestLine) +
                               " bytes, more than a line of a real run holds");
      return false;
    }
    line += static_cast<char>(c);
  }
  // Nothing read and no newline is the end of the file. An empty line that has its newline is
  // still a line, and so is a last one without it.
  if (line.empty() && !terminated) return false;
  ++number;
  return true;
}

Result ParseHeader(Lines& lines, Header& header) {
  std::string first;
  // Only a passed cap returns here. An empty file goes on with an empty first line and is told it
  // is not a replay.
  if (!lines.Next(first) && !lines.Status().ok) return lines.Status();
  if (first.compare(0, sizeof kMagic - 1, kMagic) != 0) {
    return Result::Failure("not a replay: it does not start with \"skyfall replay\"");
  }
  std::string version = first.substr(sizeof kMagic - 1);
  if (version != "1" && version != std::to_string(kFormatVersion)) {
    return Result::Failure("replay format version " + version +
                           ", but this program reads versions 1 and " +
                           std::to_string(kFormatVersion));
  }
  header.version = version == "1" ? 1 : kFormatVersion;
  std::vector<const char*> keys = {"game", "screen", "start", "executable"};
  // Version 1 has its trace line just before the executable. The first three values thus keep
  // their places in both versions, values[3] is the trace only in version 1, and the executable is
  // the last in either.
  if (header.version == 1) keys.insert(keys.end() - 1, "trace");
  std::vector<std::string> values;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string line, key, value;
    // The value is whatever follows the first blank, so a path with blanks in it stays whole.
    if (!lines.Next(line) || !Split(line, ' ', key, value) || key != keys[i]) {
      // A passed cap also makes Next false, and its own reason tells more than a missing key
      // would.
      if (!lines.Status().ok) return lines.Status();
      return Result::Failure("damaged replay: line " + std::to_string(i + 2) + " should be its " +
                             keys[i]);
    }
    values.push_back(value);
  }
  header.game = values[0];
  header.executable = values.back();
  std::vector<std::string> size = Words(values[1]);
  uint32_t width = 0, height = 0;
  bool good = size.size() == 2 && Number32(size[0], width) && Number32(size[1], height) &&
              Number32(values[2], header.start) &&
              (header.version != 1 || values[3] == "0" || values[3] == "1");
  if (!good) {
    return Result::Failure(std::string("damaged replay: its header has a bad ") +
                           (header.version == 1 ? "screen, start or trace" : "screen or start") +
                           " line");
  }
  if (header.version == 1 && values[3] == "1") {
    return Result::Failure(
        "recorded by version 1.0.0 with the trace on, whose readings of the clock for the "
        "trace no later version repeats: record the run again");
  }
  if (width != 240 || height != 320) {
    return Result::Failure("replay of a " + values[1] +
                           " screen, but this device has 240 x 320 pixels");
  }
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  return {};
}

// What the segment being read claims so far, against what a second of a
// real run holds; the file is read line by line, so the new answers are
// counted after each.
class Claims {
 public:
  // Fails with the first bound the segment's answers pass, as a sentence.
  Result Passed(const Segment& segment);
  // The checkpoint closes the segment; the next one counts from zero.
  Result Closed(const Checkpoint& checkpoint);

 private:
  uint64_t ticks = 0;
  // Entries of the segment's list already added to `ticks`. Passed runs after each line that
  // leaves the segment open, and goes on from here instead of adding up the whole list again;
  // `countedInput` does the same for the inputs.
  size_t countedTicks = 0;
  uint64_t emptyPolls = 0;
  uint64_t events = 0;
  size_t countedInput = 0;
  uint32_t frames = 0;  // at the last checkpoint
};

Result Beyond(uint64_t claimed, const std::string& what, uint64_t most) {
  return Result::Failure("claims " + std::to_string(claimed) + " " + what +
                         " in one second of game time, where a real run has at most " +
                         std::to_string(most));
}

Result Claims::Passed(const Segment& segment) {
  for (; countedTicks < segment.ticks.size(); ++countedTicks) {
    const TickRun& run = segment.ticks[countedTicks];
    // Widened before multiplying: 65536 calls repeated 65536 times would be 0 in 32 bits.
    ticks += static_cast<uint64_t>(run.calls) * run.repeat;
  }
  for (; countedInput < segment.input.size(); ++countedInput) {
    uint32_t nothing = segment.input[countedInput].nothing;
    emptyPolls += nothing;
    events += nothing == 0;
  }
  if (ticks > kMostTicks) return Beyond(ticks, "tick counts", kMostTicks);
  if (events > kMostInputs) return Beyond(events, "inputs", kMostInputs);
  // The bound grows by one empty look for each input: with 5 inputs it is kMostEmptyPolls + 5.
  if (emptyPolls > kMostEmptyPolls + events) {
    return Beyond(emptyPolls, "looks at an empty input queue with " + std::to_string(events) +
                                  " inputs", kMostEmptyPolls + events);
  }
  for (int kind = 0; kind < kFlags; ++kind) {
    uint64_t answers = segment.flags[kind].Count();
    if (answers > kMostFrames) {
      return Beyond(answers, std::string("answers on ") + CallName(static_cast<Flag>(kind)),
                    kMostFrames);
    }
  }
  for (int kind = 0; kind < kTexts; ++kind) {
    uint64_t answers = segment.texts[kind].size();
    if (answers > kMostTexts) {
      return Beyond(answers, std::string("answers on ") + CallName(static_cast<Text>(kind)),
                    kMostTexts);
    }
  }
  return {};
}

Result Claims::Closed(const Checkpoint& checkpoint) {
  // Checkpoints count frames from the start of the run, so the segment's own are the difference:
  // 160 after 100 is 60. A count that went down is marked with UINT64_MAX, which no difference of
  // two 32-bit counts reaches. This must be worked out before the reset below clears `frames`.
  uint64_t drawn = checkpoint.frame < frames ? UINT64_MAX : checkpoint.frame - frames;
  *this = Claims();
  // The one value carried over to the next segment.
  frames = checkpoint.frame;
  if (drawn == UINT64_MAX)
    return Result::Failure("claims fewer frames than the checkpoint before it");
  return drawn > kMostFrames ? Beyond(drawn, "frames", kMostFrames) : Result();
}

}  // namespace

// The player's Difference has a case for each field but frameHash, and tells whatever is left as a
// difference of the picture. A field added here needs its own case there.
bool Checkpoint::operator==(const Checkpoint& other) const {
  return frame == other.frame && tick == other.tick && frameHash == other.frameHash &&
         sounds == other.sounds && soundHash == other.soundHash;
}

void FlagRuns::Add(bool value) {
  // The value of the last run: runs alternate, so with an odd number of them it equals `first`,
  // with an even number its opposite. True, true, false is kept as first = true, runs {2, 1}.
  // Without runs the value means nothing, hence the tests for empty below.
  bool current = runs.size() % 2 == 1 ? first : !first;
  if (runs.empty()) first = value;
  if (!runs.empty() && current == value) {
    ++runs.back();
  } else {
    runs.push_back(1);
  }
}

uint64_t FlagRuns::Count() const {
  uint64_t count = 0;
  for (uint32_t run : runs) count += run;
  return count;
}

void Segment::AddTick(uint32_t delta) {
  // Another reading of the same tick joins the open group. The first reading of a segment starts a
  // run even when its delta is 0, as the group it would join is in the segment before.
  if (delta == 0 && !ticks.empty()) {
    ++ticks.back().calls;
    return;
  }
  // A new tick means that the last group can grow no more; only now can its calls be compared with
  // those of the run before it.
  CloseTicks();
  ticks.push_back({delta, 1, 1});
}

// The last group is complete: it joins the run before it when it continues
// that run one tick later with as many calls.
void Segment::CloseTicks() {
  // Six readings with deltas 1, 0, 1, 0, 1, 0 make three groups of 2 calls, which end as one run,
  // "2*3". That needs a last CloseTicks before the segment is written. No AddTick may follow that
  // one: a delta of 0 would add its call to every group of a merged run.
  if (ticks.size() < 2) return;
  TickRun& last = ticks.back();
  TickRun& before = ticks[ticks.size() - 2];
  // The earlier run may have any delta, as it belongs to its first group alone; the groups
  // repeated after it are one tick apart.
  if (last.delta == 1 && last.repeat == 1 && last.calls == before.calls) {
    ++before.repeat;
    ticks.pop_back();
  }
}

// Empty polls in a row share one entry that counts them, while an event has its own with a count
// of 0. `event` is not looked at when `any` is false.
void Segment::AddInput(bool any, const InputEvent& event) {
  if (any) {
    input.push_back({0, event});
  } else if (!input.empty() && input.back().nothing > 0) {
    ++input.back().nothing;
  } else {
    input.push_back({1});
  }
}

namespace {

// A second of the fastest pointer's moves passes what a line holds: the
// inputs go on as many lines as they need.
void WriteInput(std::ostream& out, const std::vector<InputAnswer>& input) {
  std::string line = "i";
  for (const InputAnswer& answer : input) {
    std::string token = answer.nothing ? std::to_string(answer.nothing) : EventToken(answer.event);
    // The 1 is the blank before the token. The newline is not counted, as the reader does not
    // count it either.
    if (line.size() + 1 + token.size() > kLongestLine) {
      out << line << '\n';
      line = "i";
    }
    line += ' ' + token;
  }
  out << line << '\n';
}

}  // namespace

void WriteHeader(std::ostream& out, const Header& header) {
  out << kMagic << header.version << "\ngame " << header.game << "\nscreen " << header.width << ' '
      << header.height << "\nstart " << header.start << '\n';
  // A version 1 file read back writes as it was read: one without the trace.
  if (header.version == 1) out << "trace 0\n";
  // The lines must keep the order of the keys in ParseHeader, which accepts no other.
  out << "executable " << header.executable << '\n';
}

// Answers are grouped by kind, in order within a kind; how calls of different kinds alternated is
// not kept, and Answers accordingly holds a position for each kind. The checkpoint must come last,
// because it closes the segment when read.
void WriteSegment(std::ostream& out, const Segment& segment) {
  for (int text = 0; text < kTexts; ++text) {
    for (const std::string& answer : segment.texts[text]) {
      out << kTextLetters[text] << ' ' << answer << '\n';
    }
  }
  for (int flag = 0; flag < kFlags; ++flag) {
    const FlagRuns& flags = segment.flags[flag];
    // The reader refuses a line without answers, so a kind that was not asked for gets no line.
    // Ticks and input are left out likewise.
    if (flags.runs.empty()) continue;
    out << kFlagLetters[flag] << ' ' << flags.first;
    for (uint32_t run : flags.runs) out << ' ' << run;
    out << '\n';
  }
  if (!segment.ticks.empty()) {
    out << 't';
    for (const TickRun& run : segment.ticks) out << ' ' << TickToken(run);
    out << '\n';
  }
  if (!segment.input.empty()) WriteInput(out, segment.input);
  const Checkpoint& c = segment.checkpoint;
  out << "c " << c.frame << ' ' << c.tick << ' ' << Hex(c.frameHash) << ' ' << c.sounds << ' '
      << Hex(c.soundHash) << '\n';
}

void WriteEnd(std::ostream& out) { out << "end\n"; }

// A fresh Claims counts the whole segment in one go, so the recorder is held to the same bounds on
// answers as the reader.
Result WithinASecond(const Segment& segment) { return Claims().Passed(segment); }

Result ReadReplay(std::istream& in, Replay& replay) {
  Lines lines(in);
  // Filled apart from `replay`, which stays as it was when the file is refused.
  Replay result;
  Result header = ParseHeader(lines, result.header);
  if (!header.ok) return header;
  Segment segment;
  Claims claims;
  bool pending = false;  // lines since the last checkpoint
  auto refuse = [&](const std::string& why) {
    return Result::Failure("damaged replay: line " + std::to_string(lines.Number()) + why);
  };
  for (std::string line; lines.Next(line);) {
    bool last = lines.Last();
    // An "end" cut off before its newline does not count as the mark: ParseBodyLine refuses it
    // below, and the file is taken as one that stopped early.
    if (line == "end" && (!last || lines.Terminated())) {
      // The mark must directly follow a checkpoint and have nothing after it.
      result.complete = !pending && last;
      if (!result.complete) return refuse(": the end mark is not last");
      break;
    }
    bool closes = false;
    // What a failed line had already added to the segment does no harm: the file is refused, or
    // the loop ends and the open segment is dropped.
    if (!ParseBodyLine(line, segment, closes)) {
      // A cut in the middle of the last line is a file that stopped early.
      if (last && !lines.Terminated()) break;
      return refuse(" is not a replay line");
    }
    // Checked line by line, so a segment that claims too much is refused before more of it is
    // read.
    Result claimed = closes ? claims.Closed(segment.checkpoint) : claims.Passed(segment);
    if (!claimed.ok) return refuse(": " + claimed.reason);
    pending = !closes;
    if (closes) {
      result.segments.push_back(std::move(segment));
      // Needed after the move, which leaves the old contents unspecified; the next segment must
      // start empty.
      segment = Segment();
    }
  }
  // A passed cap ends the loop just as the end of the file does, but it is a failure and not a
  // replay cut short.
  if (!lines.Status().ok) return lines.Status();
  replay = std::move(result);
  return {};
}

}  // namespace platform::replay
