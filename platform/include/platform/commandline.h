// A program's command line, from one table of its options: the table is
// what the parser knows, what --help prints and what the manual page lists,
// so none of them can leave out what another has. Every table gets --help
// (-h) and --version.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform::process {

// An option's words on the command line, one for each name in its `words`;
// nullptr for each one the command line ends before or another option
// stands in.
using OptionWords = std::vector<const std::string*>;
// What an option does with its words, or why it fails; `given` is the
// option as written.
using Take = std::function<Result(const std::string& given, const OptionWords& words)>;

struct Option {
  const char* name;       // "--record"
  const char* shortName;  // "-h", or nullptr
  const char* words;      // the words it takes as the usage names them ("FILE",
                          // "MS FOLDER"); "" for none
  const char* help;       // its line in --help: lower case, no full stop
  const char* more;       // the manual's further sentences, or ""
  Take take;
};

// The take of an option without words that sets the flag.
Take TakeSwitch(bool& flag);
// The take of an option whose one word is a file name, kept in `file`.
Take TakeFile(std::string& file);

struct CommandLine {
  const char* program;   // as the usage names it: "skyfall", "game-sim"
  const char* versioned;  // as --version names it: "game", "game-sim"
  std::vector<const char*> synopsis;  // the usage's forms, after the program's name
  std::vector<Option> options;
  // Takes a word that is no option's ("-" is none), or fails with why; an
  // empty one takes none.
  std::function<Result(const std::string& operand)> operand;
  // Whether the options given go together, once all are in; empty: any do.
  std::function<Result(const std::vector<std::string>& arguments)> check;
};

// The usage: the synopsis, then a line for each option.
std::string Usage(const CommandLine& line);

// The manual page's OPTIONS section, in roff, after its heading.
std::string ManualOptions(const CommandLine& line);

// Reads the arguments (without the program's name) by the line's table. The
// answer is the exit code when the command line has been answered: --help
// prints the usage on out (0), --version "VERSIONED VERSION" (0), and a
// command line that cannot be read one line that says why, then the usage,
// on err (2). Nothing when the program is to run.
std::optional<int> Answer(const CommandLine& line, const std::vector<std::string>& arguments,
                          std::ostream& out, std::ostream& err);

}  // namespace platform::process
