// The game's command line: what each kind of it answers, and the manual
// page made from the same table of options.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/process.h"

namespace platform::desktop {
namespace {

struct Answered {
  std::optional<int> status;  // none: the game runs
  std::string out;
  std::string err;
  GameArguments given;
};

Answered Answer(const std::vector<std::string>& arguments) {
  Answered answered;
  std::ostringstream out, err;
  answered.status = process::Answer(GameCommandLine(answered.given), arguments, out, err);
  answered.out = out.str();
  answered.err = err.str();
  return answered;
}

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
    const bool refused = c.status == 2;
    EXPECT_EQ(FirstLine(refused ? answered.err : answered.out), c.firstLine);
    if (refused) {
      EXPECT_EQ(FirstLine(answered.err.substr(answered.err.find('\n') + 1)), usage);
    }
  }
  GameArguments given = Answer({"--record", "a.txt", "--device-keys"}).given;
  EXPECT_EQ(given.record, "a.txt");
  EXPECT_TRUE(given.deviceKeys);
  EXPECT_EQ(Answer({"--play", "b.txt"}).given.play, "b.txt");
  EXPECT_FALSE(Answer({}).given.deviceKeys);
}

// Whether a line of the text starts with `start` and holds `name`.
bool Labelled(const std::string& text, const std::string& start, const std::string& name) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) == 0 && line.find(name) != std::string::npos) return true;
  }
  return false;
}

// The help and the manual page's OPTIONS list every option of the table,
// each under its name as each writes it (the manual with roff's minus).
TEST(GameCommandLine, TheHelpAndTheManualPageNameEveryOption) {
  std::ifstream page(SKYFALL_MANUAL_PAGE);
  ASSERT_TRUE(page) << SKYFALL_MANUAL_PAGE;
  std::stringstream manual;
  manual << page.rdbuf();
  const size_t from = manual.str().find(".SH OPTIONS\n"), to = manual.str().find(".SH KEYS");
  ASSERT_LT(from, to);
  const std::string options = manual.str().substr(from, to - from);
  const std::string help = Answer({"--help"}).out;
  GameArguments unused;
  std::vector<std::string> names = {"--help", "-h", "--version"};
  for (const process::Option& option : GameCommandLine(unused).options) {
    names.push_back(option.name);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string roff;
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_TRUE(Labelled(options, ".B", roff));
    EXPECT_TRUE(Labelled(help, "  ", name + ' ') || Labelled(help, "  ", name + ','));
  }
}

}  // namespace
}  // namespace platform::desktop
