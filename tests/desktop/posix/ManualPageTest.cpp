// The Linux package's manual page, made from the game's table of options:
// it names every option as the help does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/process.h"

namespace platform::desktop {
namespace {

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
  GameArguments unused;
  std::ostringstream help, ignored;
  process::Answer(GameCommandLine(unused), {"--help"}, help, ignored);
  std::vector<std::string> names = {"--help", "-h", "--version"};
  for (const process::Option& option : GameCommandLine(unused).options) {
    names.push_back(option.name);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string roff;
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_TRUE(Labelled(options, ".B", roff));
    EXPECT_TRUE(Labelled(help.str(), "  ", name + ' ') || Labelled(help.str(), "  ", name + ','));
  }
}

}  // namespace
}  // namespace platform::desktop
