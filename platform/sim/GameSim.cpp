#include "GameSim.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "ReplayOnSimulator.h"
#include "Screenshot.h"
#include "platform/replay.h"
#include "platform/core.h"
#include "platform/decimal.h"
#include "platform/process.h"

namespace platform::sim {

namespace {

const char kUsage[] =
    "usage: game-sim [--start-tick N] [--step MS] [--trace FILE] [--no-display] "
    "[--other-copy] [--record FILE] [SCRIPT]\n"
    "       game-sim --replay FILE [--shot-every MS FOLDER]\n";

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

Result NumberOption(const std::string& option, const std::string* value, int64_t low, int64_t high,
                    uint32_t& target) {
  int64_t number = 0;
  if (!value || ParseDecimal(*value, low, high, number) != Parsed::Number) {
    return Result::Failure(option + " needs a number from " + std::to_string(low) + " to " +
                           std::to_string(high) +
                           (value ? ", got " + Quoted(*value) : std::string()));
  }
  target = static_cast<uint32_t>(number);
  return {};
}

Result ReadScript(const std::string& name, std::istream& in, std::vector<Command>& script) {
  if (name == "-") return ParseScript(in, script);
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) {
    return Result::Failure("cannot read script " + name + ": it is a directory");
  }
  std::ifstream file(name);
  if (!file) return Result::Failure("cannot read script " + name + ": " + std::strerror(errno));
  return ParseScript(file, script);
}

// Whether everything sent to the stream reached its file; if not, says so.
// A lost summary or trace fails the run like a lost screenshot.
bool Written(const std::ostream& stream, const std::string& file, std::ostream& err) {
  if (stream) return true;
  err << process::Line("cannot write " + file + ": " +
                       (errno ? std::strerror(errno) : "write failed"));
  return false;
}

using platform::InputEvent;

void Perform(const Command& command, Simulator& device, std::ostream& err, bool& lost) {
  auto stylus = [&](InputEvent::Kind kind) { device.Queue({kind, command.x, command.y}); };
  auto key = [&](InputEvent::Kind kind) { device.Queue({kind, 0, 0, command.key}); };
  switch (command.kind) {
    case Command::Wait: return;
    case Command::Down: return stylus(InputEvent::StylusDown);
    case Command::Up: return stylus(InputEvent::StylusUp);
    case Command::Move: return stylus(InputEvent::StylusMove);
    case Command::Tap:
      stylus(InputEvent::StylusDown);
      return stylus(InputEvent::StylusUp);
    case Command::KeyDown: return key(InputEvent::KeyDown);
    case Command::KeyUp: return key(InputEvent::KeyUp);
    case Command::Key:
      key(InputEvent::KeyDown);
      return key(InputEvent::KeyUp);
    case Command::FocusOff: return device.Queue({InputEvent::FocusLost});
    case Command::FocusOn: return device.Queue({InputEvent::FocusGained});
    case Command::Quit: return device.Queue({InputEvent::Quit});
    case Command::Shot: {
      Result shot = WriteScreenshot(command.file, platform::DisplayMemory().data(),
                                    platform::kScreenWidth, platform::kScreenHeight);
      if (!shot.ok) {
        err << process::Line("line " + std::to_string(command.line) + ": cannot write " +
                             command.file + ": " + shot.reason);
        lost = true;
      }
      return;
    }
  }
}

}  // namespace

Result ParseArguments(const std::vector<std::string>& arguments, Arguments& parsed) {
  Arguments result;
  bool haveScript = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::string* value = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
    if (argument == "--start-tick" || argument == "--step") {
      bool start = argument == "--start-tick";
      Result number = NumberOption(argument, value, start ? 0 : 1, start ? UINT32_MAX : 1000,
                                   start ? result.device.startTick : result.device.step);
      if (!number.ok) return number;
      ++i;
    } else if (argument == "--trace" || argument == "--record" || argument == "--replay") {
      if (!value) return Result::Failure(argument + " needs a file name");
      (argument == "--trace" ? result.trace : argument == "--record" ? result.record
                                                                      : result.replay) = *value;
      ++i;
    } else if (argument == "--shot-every") {
      Result number = NumberOption(argument, value, 1, UINT32_MAX, result.shotEvery);
      if (!number.ok) return number;
      if (i + 2 >= arguments.size()) {
        return Result::Failure("--shot-every needs a folder after its milliseconds");
      }
      result.shotFolder = arguments[i + 2];
      i += 2;
    } else if (argument == "--no-display") {
      result.device.noDisplay = true;
    } else if (argument == "--other-copy") {
      result.device.otherCopy = true;
    } else if (argument != "-" && argument.rfind('-', 0) == 0) {
      return Result::Failure("unknown option " + Quoted(argument));
    } else if (haveScript) {
      return Result::Failure("only one script may be given, not " + Quoted(result.script) +
                             " and " + Quoted(argument));
    } else {
      result.script = argument;
      haveScript = true;
    }
  }
  if (!result.replay.empty() && arguments.size() != 2 + (result.shotEvery ? 3u : 0u)) {
    return Result::Failure(
        "--replay plays the recorded run as it was: it takes no script and no other option "
        "but --shot-every");
  }
  if (result.shotEvery && result.replay.empty()) {
    return Result::Failure("--shot-every needs --replay");
  }
  parsed = result;
  return {};
}

int RunScript(const std::vector<Command>& script, Simulator& device,
              const std::function<int()>& game, std::ostream& err) {
  bool lost = false;
  uint32_t at = device.Now();
  for (const Command& command : script) {
    at += command.ms;
    if (command.kind != Command::Wait) {
      device.At(at, [&, command] { Perform(command, device, err, lost); });
    }
  }
  device.At(at, [&] { device.Queue({InputEvent::Quit}); });
  int status = game();
  device.DropActions();
  return lost && status == 0 ? 1 : status;
}

int GameSimMain(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err, const std::function<int()>& game) {
  process::SetProgramName("game-sim");
  Arguments parsed;
  std::vector<Command> script;
  Result given = ParseArguments(arguments, parsed);
  if (!given.ok) {
    err << process::Line(given.reason) << kUsage;
    return 2;
  }
  if (!parsed.replay.empty()) return ReplayOnSimulator(parsed, out, err, game);
  Result read = ReadScript(parsed.script, in, script);
  if (!read.ok) {
    err << process::Line(read.reason);
    return 2;
  }
  std::ofstream trace;
  if (!parsed.trace.empty()) {
    trace.open(parsed.trace);
    if (!trace) {
      err << process::Line("cannot write trace " + parsed.trace + ": " + std::strerror(errno));
      return 2;
    }
  }

  auto owned = std::make_unique<Simulator>(parsed.device);
  Simulator& device = *owned;
  platform::replay::Recording recording{std::move(owned), nullptr};
  if (!parsed.record.empty()) {
    Result started =
        platform::replay::StartRecording(parsed.record, std::move(recording.backend), recording);
    if (!started.ok) {
      err << process::Line(started.reason);
      return 2;
    }
  }
  platform::InstallBackend(std::move(recording.backend));
  platform::SetTracing(trace.is_open());
  int status = RunScript(script, device, game, err);
  Result finished = recording.finish ? recording.finish() : Result();
  if (!finished.ok) {
    err << process::Line(finished.reason);
    if (status == 0) status = 1;
  }

  bool written = true;
  if (trace.is_open()) {
    errno = 0;
    trace << platform::FormatTrace();
    trace.close();
    written = Written(trace, parsed.trace, err);
  }
  errno = 0;
  out << "frames " << device.Frames() << ", virtual ms "
      << static_cast<uint32_t>(device.Now() - parsed.device.startTick) << ", sounds "
      << platform::SoundCount() << '\n'
      << std::flush;
  written = Written(out, "standard output", err) && written;
  return written || status != 0 ? status : 1;
}

}  // namespace platform::sim
