// The game's command line: what each kind of it answers (the Linux
// package's manual page, made from the same table, is in posix/).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/process.h"

namespace platform::desktop {
namespace {

// Puts command lines through the game's option table without starting the game, and checks the
// exit status, the printed text and the parsed arguments. Answer gathers all of these in one
// Answered, with the two output streams caught as strings. The test compares status and text row
// by row, then looks at the arguments that accepted lines leave behind.
struct Answered {
  std::optional<int> status;  // none: the game runs
  std::string out;
  std::string err;
  GameArguments given;
};

Answered Answer(const std::vector<std::string>& arguments) {
  Answered answered;
  std::ostringstream out, err;
  // The command line is built over answered.given, so the options it parses land in the struct
  // that is returned.
  answered.status = process::Answer(GameCommandLine(answered.given), arguments, out, err);
  answered.out = out.str();
  answered.err = err.str();
  return answered;
}

// Text without a newline comes back whole: find gives npos, and substr takes that as the rest.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(GameCommandLine, EachCommandLineHasItsAnswer) {
  process::SetProgramName("skyfall");
  const std::string usage = "usage: skyfall [OPTION]...";
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> status;
    std::string firstLine;  // of the output, or of the errors when the status is 2
  } cases[] = {
      {{"--help"}, 0, usage},
      {{"-h"}, 0, usage},
      {{"--version"}, 0, "game " SKYFALL_VERSION},
      {{"--hlep"}, 2, "skyfall: unknown option \"--hlep\""},
      {{"-x"}, 2, "skyfall: unknown option \"-x\""},
      {{"run.txt"}, 2, "skyfall: unexpected argument \"run.txt\""},
      {{"--record"}, 2, "skyfall: --record needs a file name"},
      {{"--play"}, 2, "skyfall: --play needs a file name"},
      {{"--record", "--play", "b.txt"}, 2, "skyfall: --record needs a file name"},
      {{"--record", "a.txt", "--play", "b.txt"},
       2,
       "skyfall: --record and --play exclude each other"},
      {{}, std::nullopt, ""},
      {{"--record", "a.txt", "--device-keys"}, std::nullopt, ""},
      {{"--play", "b.txt"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Answered answered = Answer(c.arguments);
    EXPECT_EQ(answered.status, c.status);
    // A status of none is unequal to 2, so the rows that run are read from out, like help and
    // version.
    const bool refused = c.status == 2;
    EXPECT_EQ(FirstLine(refused ? answered.err : answered.out), c.firstLine);
    if (refused) {
      // The usage line must follow the message directly: the text after the first newline is cut
      // at its own first newline.
      EXPECT_EQ(FirstLine(answered.err.substr(answered.err.find('\n') + 1)), usage);
    }
  }
  GameArguments given = Answer({"--record", "a.txt", "--device-keys"}).given;
  EXPECT_EQ(given.record, "a.txt");
  EXPECT_TRUE(given.deviceKeys);
  EXPECT_EQ(Answer({"--play", "b.txt"}).given.play, "b.txt");
  EXPECT_FALSE(Answer({}).given.deviceKeys);
}

}  // namespace
}  // namespace platform::desktop
