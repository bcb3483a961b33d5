/*
 * Builds three things from one table of options: the parsing of a program's arguments, its usage
 * text and the roff for its manual. Answer parses through the table and gives an exit status, or
 * nothing when the program should go on. The table carries callbacks that write straight into
 * variables held by reference, so those variables must live as long as the table does.
 */
#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <sstream>

#include "platform/commandline.h"
#include "platform/process.h"

namespace platform::process {

namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// What every program answers: the table's own two options.
std::vector<Option> Answering(bool& help, bool& version) {
  return {{"--help", "-h", "", "print this help and exit", "", TakeSwitch(help)},
          {"--version", nullptr, "", "print the version and exit", "", TakeSwitch(version)}};
}

std::vector<Option> WholeTable(const CommandLine& line, bool& help, bool& version) {
  std::vector<Option> table = line.options;
  for (Option& option : Answering(help, version)) table.push_back(std::move(option));
  return table;
}

// "-h, --help", "--record FILE"
std::string Label(const Option& option) {
  std::string label = option.shortName ? std::string(option.shortName) + ", " : "";
  label += option.name;
  if (*option.words) label += std::string(" ") + option.words;
  return label;
}

// Counts by whitespace: "FILE" is one word, "" is none. Parse takes this many arguments after the
// option.
size_t WordCount(const Option& option) {
  std::istringstream words(option.words);
  return std::distance(std::istream_iterator<std::string>(words),
                       std::istream_iterator<std::string>());
}

// Roff's minus for every word that is an option's name; other hyphens are
// hyphens.
std::string Roff(const std::string& text) {
  std::string roff;
  bool wordStart = true;
  bool inOption = false;
  for (char c : text) {
    // Decided at a word's first character and kept to its end, so "--dry-run" has all three
    // hyphens escaped while "read-only" has none.
    if (wordStart) inOption = c == '-';
    if (c == '-' && inOption) roff += '\\';
    roff += c;
    wordStart = c == ' ' || c == '(';
  }
  return roff;
}

std::string Sentence(const std::string& help) {
  std::string sentence = help;
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(sentence[0]));
  return sentence + '.';
}

// The roff of an option's label: names bold, its words italic.
std::string ManualLabel(const Option& option) {
  // The macros alternate fonts by argument, so the quoted comma is an argument of its own: it
  // keeps both names on the bold turns and leaves the option's words on an italic one.
  std::string names = option.shortName ? Roff(option.shortName) + " \", \" " : "";
  names += Roff(option.name);
  if (!*option.words) return (option.shortName ? ".BR " : ".B ") + names;
  return ".BI " + names + " \" " + option.words + "\"";
}

const Option* Find(const std::vector<Option>& table, const std::string& argument) {
  for (const Option& option : table) {
    if (argument == option.name || (option.shortName && argument == option.shortName)) {
      return &option;
    }
  }
  return nullptr;
}

Result Parse(const std::vector<Option>& table, const CommandLine& line,
             const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument count as operands, not options.
    if (argument == "-" || argument.rfind('-', 0) != 0) {
      if (!line.operand) return Result::Failure("unexpected argument " + Quoted(argument));
      Result taken = line.operand(argument);
      if (!taken.ok) return taken;
      continue;
    }
    const Option* option = Find(table, argument);
    if (!option) return Result::Failure("unknown option " + Quoted(argument));
    // Another option is no option's word: "--record --play x" records nothing.
    OptionWords words;
    // A word that is missing, or is itself an option, goes in as null, so the callback always gets
    // as many entries as the option names and decides itself whether null is a failure.
    for (size_t word = i + 1; word <= i + WordCount(*option); ++word) {
      const bool given = word < arguments.size() && !Find(table, arguments[word]);
      words.push_back(given ? &arguments[word] : nullptr);
    }
    Result taken = option->take(argument, words);
    if (!taken.ok) return taken;
    i += words.size();
  }
  // Runs once every argument has been taken, so it can judge them together.
  return line.check ? line.check(arguments) : Result();
}

}  // namespace

Take TakeSwitch(bool& flag) {
  return [&flag](const std::string&, const OptionWords&) {
    flag = true;
    return Result();
  };
}

Take TakeFile(std::string& file) {
  return [&file](const std::string& given, const OptionWords& words) {
    if (!words[0]) return Result::Failure(given + " needs a file name");
    file = *words[0];
    return Result();
  };
}

std::string Usage(const CommandLine& line) {
  std::string usage;
  for (size_t i = 0; i < line.synopsis.size(); ++i) {
    usage += std::string(i == 0 ? "usage: " : "       ") + line.program + ' ' + line.synopsis[i] +
             '\n';
  }
  bool help = false, version = false;
  const std::vector<Option> table = WholeTable(line, help, version);
  size_t width = 0;
  for (const Option& option : table) width = std::max(width, Label(option).size());
  for (const Option& option : table) {
    const std::string label = Label(option);
    // Pads to the longest label plus two: with a width of 10, "--version" (9) gets three spaces
    // and "-h, --help" (10) gets two.
    usage += "  " + label + std::string(width - label.size() + 2, ' ') + option.help + '\n';
  }
  return usage;
}

std::string ManualOptions(const CommandLine& line) {
  // Only here to give the table's switches something to point at; nothing is parsed.
  bool help = false, version = false;
  std::string manual;
  for (const Option& option : WholeTable(line, help, version)) {
    manual += ".TP\n" + ManualLabel(option) + '\n' + Roff(Sentence(option.help));
    if (*option.more) manual += '\n' + Roff(option.more);
    manual += '\n';
  }
  return manual;
}

std::optional<int> Answer(const CommandLine& line, const std::vector<std::string>& arguments,
                          std::ostream& out, std::ostream& err) {
  bool help = false, version = false;
  Result parsed = Parse(WholeTable(line, help, version), line, arguments);
  // A failure outranks the switches: "--help" beside an unknown option still ends in 2, with the
  // usage on err.
  if (!parsed.ok) {
    err << Line(parsed.reason) << Usage(line);
    return 2;
  }
  if (help) {
    out << Usage(line);
    return 0;
  }
  if (version) {
    out << line.versioned << " " SKYFALL_VERSION "\n";
    return 0;
  }
  return std::nullopt;
}

}  // namespace platform::process
