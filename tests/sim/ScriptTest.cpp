// game-sim script lines: what each good line means, and the exact reason
// for each bad one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/Script.h"

using platform::sim::Command;

namespace {

std::string Describe(const Command& c) {
  // Indexed by c.kind, so the names must stand in the order of Command's kinds; a kind added in
  // the middle needs its name at the same place.
  static const char* const names[] = {"wait",  "down",  "up",        "move",     "tap",  "keydown",
                                      "keyup", "key",   "focus off", "focus on", "shot", "quit"};
  std::string text = std::string(names[c.kind]) + " @" + std::to_string(c.line);
  switch (c.kind) {
    case Command::Wait: return text + " " + std::to_string(c.ms);
    case Command::Down:
    case Command::Up:
    case Command::Move:
    case Command::Tap: return text + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    case Command::KeyDown:
    case Command::KeyUp:
    case Command::Key: return text + " " + std::to_string(c.key);
    case Command::Shot: return text + " " + c.file;
    default: return text;
  }
}

// Appends to commands without clearing it, so a list that is compared afterwards has to start
// empty.
platform::Result Parse(const std::string& script, std::vector<std::string>& commands) {
  std::istringstream in(script);
  std::vector<Command> parsed;
  platform::Result read = platform::sim::ParseScript(in, parsed);
  for (const Command& c : parsed) commands.push_back(Describe(c));
  return read;
}

}  // namespace

// Each line is parsed as a script of its own, hence the @1 throughout. Spaces and tabs around
// words and a carriage return at the end are ignored, 010 is read as decimal 10 and not as octal,
// and the limits of the ranges, such as 239 319 and 254, are accepted.
TEST(ScriptTest, GoodLines) {
  struct Case {
    const char* line;
    const char* command;  // null: the line gives none
  } cases[] = {
      {"wait 100", "wait @1 100"},
      {"wait 0", "wait @1 0"},
      {"wait 2147483647", "wait @1 2147483647"},
      {"  down 0 0  ", "down @1 0 0"},
      {"up 239 319", "up @1 239 319"},
      {"move\t5\t6\r", "move @1 5 6"},
      {"tap 010 20", "tap @1 10 20"},
      {"keydown 37", "keydown @1 37"},
      {"keyup 254", "keyup @1 254"},
      {"key 1", "key @1 1"},
      {"focus off", "focus off @1"},
      {"focus on", "focus on @1"},
      {"shot out/first.png", "shot @1 out/first.png"},
      {"quit", "quit @1"},
      {"", nullptr},
      {"   \t", nullptr},
      {"# a comment", nullptr},
      {"  #tap 1 2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> commands;
    platform::Result parsed = Parse(c.line, commands);
    ASSERT_TRUE(parsed.ok) << parsed.reason;
    // A null command means an empty list: blank lines and comments parse well but give nothing.
    EXPECT_EQ(c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{},
              commands);
  }
}

// Several cases sit one step beyond a limit: 2147483648 for MS, 240 for X, 320 for Y, 0 and 255
// for VK. A # starts a comment only at the beginning of a line, so in "wait 1 # later" it counts
// as a word and the line has 3 arguments.
TEST(ScriptTest, BadLinesNameTheirReason) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"jump 1", "line 1: unknown command \"jump\""},
      {"Wait 1", "line 1: unknown command \"Wait\""},
      {"wait", "line 1: wait takes 1 argument (MS), got 0"},
      {"wait 1 # later", "line 1: wait takes 1 argument (MS), got 3"},
      {"tap 1", "line 1: tap takes 2 arguments (X Y), got 1"},
      {"down 1 2 3", "line 1: down takes 2 arguments (X Y), got 3"},
      {"quit now", "line 1: quit takes no arguments, got 1"},
      {"shot", "line 1: shot takes 1 argument (FILE), got 0"},
      {"shot my picture.png", "line 1: shot takes 1 argument (FILE), got 2"},
      {"focus", "line 1: focus takes 1 argument (on|off), got 0"},
      {"focus maybe", "line 1: focus takes on or off, not \"maybe\""},
      {"wait 1o", "line 1: MS \"1o\" is not a decimal number"},
      {"wait -5", "line 1: MS \"-5\" is not a decimal number"},
      {"wait +5", "line 1: MS \"+5\" is not a decimal number"},
      {"wait 2147483648", "line 1: MS 2147483648 is out of range 0 to 2147483647"},
      {"wait 99999999999999999999999",
       "line 1: MS 99999999999999999999999 is out of range 0 to 2147483647"},
      {"tap 240 0", "line 1: X 240 is out of range 0 to 239"},
      {"move 0 320", "line 1: Y 320 is out of range 0 to 319"},
      {"key 0", "line 1: VK 0 is out of range 1 to 254"},
      {"keyup 255", "line 1: VK 255 is out of range 1 to 254"},
      {"keydown 0x25", "line 1: VK \"0x25\" is not a decimal number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> commands;
    platform::Result parsed = Parse(c.line, commands);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(c.error, parsed.reason);
  }
}

TEST(ScriptTest, WholeScriptKeepsLineNumbersAndStopsAtTheFirstBadLine) {
  std::vector<std::string> commands;
  ASSERT_TRUE(Parse("wait 10\n\n# tap next\ntap 1 2\nquit\n", commands).ok);
  EXPECT_EQ((std::vector<std::string>{"wait @1 10", "tap @4 1 2", "quit @5"}), commands);

  std::istringstream bad("wait 10\n\n# then\ntap 1\njump\n");
  std::vector<Command> untouched(1);
  platform::Result parsed = platform::sim::ParseScript(bad, untouched);
  EXPECT_FALSE(parsed.ok);
  EXPECT_EQ("line 4: tap takes 2 arguments (X Y), got 1", parsed.reason);
  EXPECT_EQ(1u, untouched.size()) << "a bad script gives no commands";
}

// The script's times must stay comparable as signed differences from the
// start tick, so the waits together are bounded.
TEST(ScriptTest, WaitsAddUpToAtMost2147483647Ms) {
  std::vector<std::string> commands;
  EXPECT_TRUE(Parse("wait 2147483646\nwait 1\n", commands).ok);
  platform::Result tooLong = Parse("wait 2147483647\ntap 1 1\nwait 1\n", commands);
  EXPECT_FALSE(tooLong.ok);
  EXPECT_EQ("line 3: the waits add up to more than 2147483647 ms", tooLong.reason);
}
