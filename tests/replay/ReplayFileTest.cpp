// The replay file on its own: answers written and read back call for call,
// and what the reader makes of files that are not quite replays.
#include <gtest/gtest.h>

#include <sstream>

#include "Answers.h"
#include "ReplayFile.h"

namespace platform::replay {
namespace {

const char kHeader[] =
    "skyfall replay 2\ngame skyfall-1\nscreen 240 320\nstart 4294967290\nexecutable /bin/game\n";

TEST(ReplayFile, AnswersComeBackCallForCall) {
  // Steady runs, a jump, a clock stepping back, and the 2^32 wrap.
  const uint32_t ticks[] = {4294967290u, 4294967290u, 4294967291u, 4294967291u, 4294967292u,
                            4294967292u, 4294967295u, 0, 0, 1, 1, 2, 2, 2, 1, 500};
  const bool frames[] = {false, false, true, false, true, true, true};
  const InputEvent events[] = {{InputEvent::StylusDown, 120, 200}, {InputEvent::KeyUp, 0, 0, 13},
                               {InputEvent::FocusLost}};
  Segment written;
  uint32_t previous = 4294967290u;
  for (uint32_t tick : ticks) {
    // Unsigned subtraction keeps each difference right modulo 2^32: from 4294967295 to 0 it is 1,
    // and the step back from 2 to 1 is 4294967295, which added to 2 wraps to 1 again.
    written.AddTick(tick - previous);
    previous = tick;
  }
  written.CloseTicks();
  for (bool frame : frames) written.flags[kBeginFrame].Add(frame);
  written.AddInput(false, {});
  written.AddInput(false, {});
  for (const InputEvent& event : events) written.AddInput(true, event);
  written.AddInput(false, {});
  // The space in the path shows that a text runs to the end of its line and not to the next blank.
  written.texts[kExecutablePath].push_back("/home/a b/game");
  // The third value has a leading zero digit and the last is small, so both come back only if
  // hashes are written at their full 16 digits; the reader refuses shorter ones.
  written.checkpoint = {7, 500, 0x0123456789abcdefull, 2, 42};

  std::stringstream file;
  file << kHeader;
  WriteSegment(file, written);
  WriteEnd(file);
  Replay replay;
  const Result read = ReadReplay(file, replay);
  ASSERT_TRUE(read.ok) << read.reason << '\n' << file.str();
  ASSERT_TRUE(replay.complete);
  ASSERT_EQ(1u, replay.segments.size());
  EXPECT_EQ(written.checkpoint, replay.segments[0].checkpoint);

  Answers answers(&replay.segments[0]);
  // Only differences are stored, so the reading starts from the header's start tick, and each call
  // below is given the previous answer and puts the next one in the same variable.
  uint32_t tick = replay.header.start;
  for (uint32_t expected : ticks) {
    ASSERT_TRUE(answers.Tick(tick, tick));
    EXPECT_EQ(expected, tick);
  }
  for (bool expected : frames) {
    // Starts as the opposite of what is expected, so that a call which succeeds without setting
    // the flag is caught.
    bool frame = !expected;
    ASSERT_TRUE(answers.Flag(kBeginFrame, frame));
    EXPECT_EQ(expected, frame);
  }
  // Input's return value says whether the recording had an answer, and got says whether that
  // answer held an event. The loop therefore runs through empty looks and stops only when the
  // answers run out.
  std::vector<bool> any;
  bool got = false;
  InputEvent event;
  while (answers.Input(got, event)) any.push_back(got);
  EXPECT_EQ((std::vector<bool>{false, false, true, true, true, false}), any);
  // The last look was an empty one, so this also holds Input to leaving the event alone when there
  // is none.
  EXPECT_EQ(InputEvent::FocusLost, event.kind);
  std::string path;
  ASSERT_TRUE(answers.Text(kExecutablePath, path));
  EXPECT_EQ("/home/a b/game", path);
  EXPECT_EQ("", answers.Left());
  EXPECT_FALSE(answers.Tick(tick, tick)) << "answers beyond the recording";
}

TEST(ReplayFile, OddFilesAreRefusedOrCutAtTheirLastCheckpoint) {
  const std::string c = "c 1 0 0000000000000000 0 0000000000000000\n";
  struct Case {
    const char* what;
    // A std::string built with an explicit length, because two of the bodies hold NUL bytes at
    // which a plain C string would end.
    std::string body;   // after the header; a whole text when header is false
    bool header;
    bool read;
    // Only a second closed by its checkpoint counts. In "no end mark" the lines t 5 and i 4 follow
    // the last checkpoint, so they are dropped and one segment remains; an unfinished last line is
    // dropped the same way, while a bad line that is whole refuses the file.
    size_t segments;
    bool complete;
    const char* error;
  } cases[] = {
      {"empty", "", false, false, 0, false, "not a replay"},
      {"a script", "wait 100\ntap 1 2\n", false, false, 0, false, "not a replay"},
      {"binary", std::string("\x89PNG\r\n\0\0", 8), false, false, 0, false, "not a replay"},
      {"another version", "skyfall replay 3\n", false, false, 0, false, "version 3"},
      {"header cut", "skyfall replay 1\ngame skyfall-1\n", false, false, 0, false, "line 3"},
      {"no segments", "", true, true, 0, false, ""},
      {"whole", "t 3\n" + c + "end\n", true, true, 1, true, ""},
      {"no end mark", "t 3\n" + c + "t 5\ni 4\n", true, true, 1, false, ""},
      {"cut inside a line", "t 3\n" + c + "t 5\nc 2 1 00ab", true, true, 1, false, ""},
      {"damaged line", "t 3\nzzz\n" + c, true, false, 0, false, "line 7"},
      {"a NUL for a letter", std::string("\0 1\n", 4) + c, true, false, 0, false, "line 6"},
      {"tick too large", "t 4294967296\n" + c, true, false, 0, false, "line 6"},
      {"delta too large", "t 2147483648:1\n" + c, true, false, 0, false, "line 6"},
      {"no calls", "t 0\n" + c, true, false, 0, false, "line 6"},
      {"bad event", "i down:1\n" + c, true, false, 0, false, "line 6"},
      {"stylus off the map", "i down:70000,1\n" + c, true, false, 0, false, "line 6"},
      {"flag of 2", "b 2 5\n" + c, true, false, 0, false, "line 6"},
      {"short hash", "c 1 0 00 0 00\n", true, false, 0, false, "line 6"},
      {"end before a checkpoint", "t 3\nend\n", true, false, 0, false, "end mark"},
      {"lines after the end", "t 3\n" + c + "end\nt 4\n", true, false, 0, false, "end mark"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::istringstream in((test.header ? kHeader : "") + test.body);
    Replay replay;
    const Result read = ReadReplay(in, replay);
    ASSERT_EQ(test.read, read.ok) << read.reason;
    EXPECT_NE(std::string::npos, read.reason.find(test.error)) << read.reason;
    // A refused file leaves no segments behind, even when a good checkpoint came before the fault,
    // as in "lines after the end".
    EXPECT_EQ(test.segments, replay.segments.size());
    EXPECT_EQ(test.complete, replay.complete);
  }
}

// As many moves as a second may hold, each of the longest: written on lines
// the reader takes, and read back all.
TEST(ReplayFile, ASecondOfTheMostInputsIsWrittenOnLinesTheReaderTakes) {
  Segment written;
  for (uint32_t move = 0; move < kMostInputs; ++move) {
    written.AddInput(true, {InputEvent::StylusMove, 239, 319});
    // An empty look after each move makes the writer put something between the moves, which
    // lengthens the lines.
    written.AddInput(false, {});
  }
  std::stringstream file;
  file << kHeader;
  WriteSegment(file, written);
  Replay replay;
  const Result read = ReadReplay(file, replay);
  ASSERT_TRUE(read.ok) << read.reason;
  // No end mark was written; the checkpoint that WriteSegment puts last is enough to close the
  // segment.
  ASSERT_EQ(1u, replay.segments.size());
  EXPECT_EQ(written.input.size(), replay.segments[0].input.size());
}

// A checkpoint drawing `frames` frames so far.
std::string Checkpoint(uint32_t frames) {
  return "c " + std::to_string(frames) + " 0 0000000000000000 0 0000000000000000\n";
}

// `count` inputs, no more than a line holds on each line.
std::string Inputs(uint32_t count) {
  std::string lines;
  for (uint32_t line = 0; line < count; line += 8000) {
    lines += 'i';
    for (uint32_t input = line; input < count && input < line + 8000; ++input) lines += " up:1,1";
    lines += '\n';
  }
  return lines;
}

// `count` answers of the executable path, a line each.
std::string Texts(uint32_t count) {
  std::string lines;
  for (uint32_t answer = 0; answer < count; ++answer) lines += "x /bin/game\n";
  return lines;
}

// Claims are summed over the lines of a second and start again from zero after its checkpoint:
// 1000*1001 ticks is the full 1001000, and one more on the next line is refused there. The frames
// in a checkpoint are a running total, so it is their growth since the last one that is limited to
// 1001.
TEST(ReplayFile, ASecondClaimingMoreThanARealOneIsRefused) {
  struct Case {
    const char* what;
    // Each input allows one more empty look: 4004 without any, and with one quit 2000 + 2005 =
    // 4005, but not 4006. The huge tick case needs its product in 64 bits, as in 32 bits
    // 4294967295 * 4294967295 wraps to 1 and would pass.
    std::string body;  // after the header
    const char* error;  // empty: read
  } cases[] = {
      {"a frame a millisecond", Checkpoint(1001), ""},
      {"more frames", Checkpoint(1002), "line 6: claims 1002 frames"},
      {"frames that go back", Checkpoint(5) + Checkpoint(4), "line 7: claims fewer frames"},
      {"frames counted a second at a time", Checkpoint(1001) + Checkpoint(2002) + "end\n", ""},
      {"frames to draw", "b 1 1001\n" + Checkpoint(1), ""},
      {"more frames to draw", "b 0 1000 2\n" + Checkpoint(1), "1002 answers on a frame to draw"},
      {"empty looks at the input", "i 4004\n" + Checkpoint(1), ""},
      {"and one more for an input", "i 2000 quit 2005\n" + Checkpoint(1), ""},
      {"more empty looks", "i 2000 quit 2006\n" + Checkpoint(1), "claims 4006 looks"},
      {"the clock read a thousand times a frame", "t 1001000\n" + Checkpoint(1), ""},
      {"more, in runs over lines", "t 1000*1001\nt 1\n", "line 7: claims 1001001 tick counts"},
      {"2^32 calls repeated 2^32 times", "t 4294967295*4294967295\n",
       "claims 18446744065119617025 tick counts"},
      {"an input for each report of the fastest pointer, twice", Inputs(16000) + Checkpoint(1),
       ""},
      {"more inputs, over lines", Inputs(16001) + Checkpoint(1),
       "line 8: claims 16001 inputs in one second"},
      {"each second counts from zero",
       "t 1001000\ni 4004\nb 1 1001\n" + Checkpoint(1001) + "t 1001000\ni 4004\nb 1 1001\n" +
           Checkpoint(2002),
       ""},
      {"its inputs too", Inputs(16000) + Checkpoint(1) + Inputs(16000) + Checkpoint(2), ""},
      {"a second of a few runs of ticks after a full one",
       "t 1001000\n" + Checkpoint(1) + "t 1 1 1\n" + Checkpoint(2), ""},
      {"the executable path asked a pass", Texts(1001) + Checkpoint(1), ""},
      {"asked more often", Texts(1002) + Checkpoint(1),
       "line 1007: claims 1002 answers on the executable path"},
      {"and its texts", Texts(1001) + Checkpoint(1) + Texts(1001) + Checkpoint(2), ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::istringstream in(kHeader + test.body);
    Replay replay;
    const Result read = ReadReplay(in, replay);
    EXPECT_EQ(!*test.error, read.ok) << read.reason;
    EXPECT_NE(std::string::npos, read.reason.find(test.error)) << read.reason;
  }
}

// A whole replay of exactly `size` bytes, its one second padded with
// executable path answers.
std::string ReplayOfSize(size_t size) {
  // The size must leave room for the header's 85 bytes, these 46 and one text line, since the
  // unsigned subtractions below would wrap otherwise.
  std::string tail = Checkpoint(1) + "end\n";
  std::string text = kHeader;
  // Adds exactly `bytes` bytes: three go to the "x ", and the newline, the rest to the text.
  auto line = [&](size_t bytes) { text += "x " + std::string(bytes - 3, 'a') + '\n'; };
  while (size - text.size() - tail.size() > kLongestLine + 4) line(kLongestLine + 1);
  // The loop stops with at least 4 bytes to fill, enough for a text of one letter. For 8388608
  // bytes it writes 127 lines of 65537 bytes, and this last one takes the remaining 65278.
  line(size - text.size() - tail.size());
  return text + tail;
}

TEST(ReplayFile, AFileAndItsLinesHaveACap) {
  struct Case {
    const char* what;
    // The cap on a line leaves out its newline: "x " and kLongestLine - 2 letters just fit. A line
    // over the cap is refused even when the file ends inside it, unlike a shorter unfinished line,
    // which is dropped.
    std::string text;
    const char* error;  // empty: read
  } cases[] = {
      {"a file of the cap", ReplayOfSize(kLargestFile), ""},
      {"a byte more", ReplayOfSize(kLargestFile + 1), "too large: a replay holds at most 8388608"},
      {"a line of the cap", kHeader + ("x " + std::string(kLongestLine - 2, 'a')) + '\n', ""},
      {"a byte more", kHeader + ("x " + std::string(kLongestLine - 1, 'a')) + '\n',
       "line 6 is longer than 65536 bytes"},
      {"without its newline", kHeader + ("x " + std::string(kLongestLine - 1, 'a')),
       "line 6 is longer"},
      {"in the header", "skyfall replay 1\ngame " + std::string(kLongestLine, 'a'),
       "line 2 is longer"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::istringstream in(test.text);
    Replay replay;
    const Result read = ReadReplay(in, replay);
    EXPECT_EQ(!*test.error, read.ok) << read.reason;
    EXPECT_NE(std::string::npos, read.reason.find(test.error)) << read.reason;
  }
  // Checks the helper itself, as the first two cases mean something only if its sizes are exact to
  // the byte.
  EXPECT_EQ(kLargestFile, ReplayOfSize(kLargestFile).size());
}

TEST(ReplayFile, AnotherScreenSizeIsRefused) {
  std::string text = kHeader;
  // The two sizes are swapped, so both numbers are well formed and only their disagreement with
  // the expected screen can refuse the file.
  text.replace(text.find("240 320"), 7, "320 240");
  std::istringstream in(text);
  Replay replay;
  const Result read = ReadReplay(in, replay);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(std::string::npos, read.reason.find("320 240 screen")) << read.reason;
}

// Version 1 has a trace line, and is read only when the trace was off;
// read back, a header writes as it was read.
TEST(ReplayFile, BothVersionsHeadersAreRead) {
  const std::string start = "game skyfall-1\nscreen 240 320\nstart 7\n";
  const std::string rest = "executable /bin/game\nt 1\n" + Checkpoint(1);
  struct Case {
    const char* what;
    std::string text;
    int version;  // 0: refused
    const char* error;
  } cases[] = {
      {"version 2", "skyfall replay 2\n" + start + rest, 2, ""},
      {"version 1 untraced", "skyfall replay 1\n" + start + "trace 0\n" + rest, 1, ""},
      {"version 1 traced", "skyfall replay 1\n" + start + "trace 1\n" + rest, 0,
       "recorded by version 1.0.0 with the trace on"},
      {"version 1 with a bad trace line", "skyfall replay 1\n" + start + "trace 2\n" + rest, 0,
       "a bad screen, start or trace line"},
      {"version 1 without it", "skyfall replay 1\n" + start + rest, 0,
       "line 5 should be its trace"},
      {"version 2 with one", "skyfall replay 2\n" + start + "trace 0\n" + rest, 0,
       "line 5 should be its executable"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::istringstream in(test.text);
    Replay replay;
    const Result read = ReadReplay(in, replay);
    ASSERT_EQ(test.version != 0, read.ok) << read.reason;
    EXPECT_NE(std::string::npos, read.reason.find(test.error)) << read.reason;
    if (!test.version) continue;
    EXPECT_EQ(test.version, replay.header.version);
    std::ostringstream out;
    WriteHeader(out, replay.header);
    // The header is all that comes before the first "t 1" line. The start tick must not be 1 here,
    // because "start 1" ends in the same characters and would cut the header short.
    EXPECT_EQ(test.text.substr(0, test.text.find("t 1\n")), out.str());
  }
}

}  // namespace
}  // namespace platform::replay
