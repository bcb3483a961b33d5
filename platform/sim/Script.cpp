/*
 * Turns script text into commands in one pass. ParseScript hands each line to ParseLine, which
 * splits it into words, finds the name in the Commands table, checks the argument count and lets
 * Store convert each word by its Argument kind. A failure travels back up as a Result, and
 * ParseScript puts the line number before it. A new command needs a row in the table; a new kind
 * of argument also needs handling in BoundsOf and Store.
 */
#include "Script.h"

#include <sstream>

#include "platform/decimal.h"

namespace platform::sim {

namespace {

// What each argument of a command is, and the bounds it must keep.
enum class Argument { Ms, X, Y, Vk, File, State };

struct Syntax {
  const char* name;
  Command::Kind kind;
  std::vector<Argument> arguments;
};

// Built once, on the first call. The kind in the focus row is provisional: Store settles it from
// on or off.
const std::vector<Syntax>& Commands() {
  static const std::vector<Syntax> commands = {
      {"wait", Command::Wait, {Argument::Ms}},
      {"down", Command::Down, {Argument::X, Argument::Y}},
      {"up", Command::Up, {Argument::X, Argument::Y}},
      {"move", Command::Move, {Argument::X, Argument::Y}},
      {"tap", Command::Tap, {Argument::X, Argument::Y}},
      {"keydown", Command::KeyDown, {Argument::Vk}},
      {"keyup", Command::KeyUp, {Argument::Vk}},
      {"key", Command::Key, {Argument::Vk}},
      {"focus", Command::FocusOn, {Argument::State}},
      {"shot", Command::Shot, {Argument::File}},
      {"quit", Command::Quit, {}},
  };
  return commands;
}

struct Bounds {
  const char* name;
  int64_t low;
  int64_t high;
};

// File and State are here for the names CountError prints; Store deals with both before it asks
// for bounds, so their zeros limit nothing.
Bounds BoundsOf(Argument argument) {
  switch (argument) {
    case Argument::Ms: return {"MS", 0, kLongestScript};
    case Argument::X: return {"X", 0, 239};
    case Argument::Y: return {"Y", 0, 319};
    case Argument::Vk: return {"VK", 1, 254};
    case Argument::File: return {"FILE", 0, 0};
    case Argument::State: return {"on|off", 0, 0};
  }
  return {"", 0, 0};
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// For "tap 5" the text is: tap takes 2 arguments (X Y), got 1.
std::string CountError(const Syntax& syntax, size_t given) {
  std::string text = std::string(syntax.name) + " takes ";
  if (syntax.arguments.empty()) {
    text += "no arguments";
  } else {
    text += std::to_string(syntax.arguments.size()) +
            (syntax.arguments.size() == 1 ? " argument (" : " arguments (");
    for (size_t i = 0; i < syntax.arguments.size(); ++i) {
      text += (i ? " " : "") + std::string(BoundsOf(syntax.arguments[i]).name);
    }
    text += ")";
  }
  return text + ", got " + std::to_string(given);
}

// Fills one argument into the command; fails with the reason.
Result Store(Argument argument, const std::string& word, Command& command) {
  if (argument == Argument::File) {
    command.file = word;
    return {};
  }
  if (argument == Argument::State) {
    if (word != "on" && word != "off") {
      return Result::Failure("focus takes on or off, not " + Quoted(word));
    }
    // Replaces the kind ParseLine copied from the table, so that copy must come before the
    // arguments are stored.
    command.kind = word == "on" ? Command::FocusOn : Command::FocusOff;
    return {};
  }
  Bounds bounds = BoundsOf(argument);
  int64_t value = 0;
  Parsed parsed = ParseDecimal(word, bounds.low, bounds.high, value);
  if (parsed == Parsed::NotANumber) {
    return Result::Failure(std::string(bounds.name) + " " + Quoted(word) +
                           " is not a decimal number");
  }
  if (parsed == Parsed::OutOfRange) {
    return Result::Failure(std::string(bounds.name) + " " + word + " is out of range " +
                           std::to_string(bounds.low) + " to " + std::to_string(bounds.high));
  }
  // The bounds checked above let the value fit each of these types.
  if (argument == Argument::Ms) command.ms = static_cast<uint32_t>(value);
  if (argument == Argument::X) command.x = static_cast<int>(value);
  if (argument == Argument::Y) command.y = static_cast<int>(value);
  if (argument == Argument::Vk) command.key = static_cast<unsigned>(value);
  return {};
}

// Fails with the reason for a bad line; a blank or comment line gives no
// command and is fine.
Result ParseLine(const std::string& text, std::vector<Command>& commands) {
  std::istringstream words(text);
  std::string name;
  // Only a # that begins the first word makes a comment; further along the line it is part of an
  // argument.
  if (!(words >> name) || name[0] == '#') return {};
  std::vector<std::string> given;
  // Words end at white space, so a file name cannot contain any: "shot a b.png" counts as two
  // arguments and fails.
  for (std::string word; words >> word;) given.push_back(word);
  for (const Syntax& syntax : Commands()) {
    if (name != syntax.name) continue;
    if (given.size() != syntax.arguments.size()) {
      return Result::Failure(CountError(syntax, given.size()));
    }
    Command command;
    command.kind = syntax.kind;
    for (size_t i = 0; i < given.size(); ++i) {
      Result stored = Store(syntax.arguments[i], given[i], command);
      if (!stored.ok) return stored;
    }
    commands.push_back(command);
    return {};
  }
  return Result::Failure("unknown command " + Quoted(name));
}

}  // namespace

Result ParseScript(std::istream& in, std::vector<Command>& commands) {
  // Collected apart from the caller's list, which stays as it was when a line fails.
  std::vector<Command> parsed;
  uint64_t waited = 0;
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    size_t before = parsed.size();
    Result read = ParseLine(text, parsed);
    if (!read.ok) return Result::Failure("line " + std::to_string(line) + ": " + read.reason);
    // Nothing was added for a blank or comment line; going on would count the previous command's
    // wait twice and overwrite its line number.
    if (parsed.size() == before) continue;
    parsed.back().line = line;
    // ms is 0 for every command but wait. After "wait 2147483647" a further "wait 0" passes and a
    // "wait 1" fails.
    waited += parsed.back().ms;
    if (waited > kLongestScript) {
      return Result::Failure("line " + std::to_string(line) + ": the waits add up to more than " +
                             std::to_string(kLongestScript) + " ms");
    }
  }
  commands = std::move(parsed);
  return {};
}

}  // namespace platform::sim
