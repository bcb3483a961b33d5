/*
 * Runs the game on a simulated device, steered by a script or by a replay, and reports what the
 * run did. The command line fills one Arguments, which decides between the two. A script's
 * commands become actions set on the device's clock before the game starts, so they take effect
 * while the game is running. Afterwards the recording is finished, then the trace and the summary
 * are written. Failures before the game starts return 2; output lost later turns a status of 0
 * into 1, but a failing game keeps its own status.
 */
#include "GameSim.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "ReplayOnSimulator.h"
#include "Screenshot.h"
#include "platform/commandline.h"
#include "platform/core.h"
#include "platform/decimal.h"
#include "platform/process.h"
#include "platform/replay.h"

namespace platform::sim {

namespace {

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// A null value means that the word is missing, and the message then leaves out the "got" part. The
// target changes only on success. The callers keep their ranges within 0 to UINT32_MAX, so the
// cast loses nothing.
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

// The take of an option whose one word is a number from low to high.
process::Take TakeNumber(int64_t low, int64_t high, uint32_t& target) {
  // The target is held by reference: the Arguments it belongs to must outlive the command line
  // built from it.
  return [low, high, &target](const std::string& given, const process::OptionWords& words) {
    return NumberOption(given, words[0], low, high, target);
  };
}

Result ReadScript(const std::string& name, std::istream& in, std::vector<Command>& script) {
  if (name == "-") return ParseScript(in, script);
  std::error_code ignored;
  // On Linux a directory can open for reading and fail only at the first read, which would look
  // like an empty script. With an error code the test does not throw; a name that does not exist
  // goes on to the open below, which gives the reason.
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
  // A stream's failure sticks, so one look after the last write covers the earlier ones too. The
  // caller sets errno to 0 before writing, or the message could name an older error.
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
    // A lost screenshot does not stop the run: it is reported with its script line, and RunScript
    // turns the flag into the exit status.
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

process::CommandLine SimCommandLine(Arguments& parsed) {
  using process::OptionWords;
  // The script handler outlives this function, so its flag is shared rather than a local. A flag,
  // not a test for empty text, makes an empty operand count as a script given.
  auto scriptGiven = std::make_shared<bool>(false);
  auto script = [&parsed, scriptGiven](const std::string& operand) {
    if (*scriptGiven) {
      return Result::Failure("only one script may be given, not " + Quoted(parsed.script) +
                             " and " + Quoted(operand));
    }
    parsed.script = operand;
    *scriptGiven = true;
    return Result();
  };
  auto shots = [&parsed](const std::string& given, const OptionWords& words) {
    // The lowest interval is 1, which leaves 0 to mean "not given" in the check below.
    Result number = NumberOption(given, words[0], 1, UINT32_MAX, parsed.shotEvery);
    if (!number.ok) return number;
    if (!words[1]) return Result::Failure(given + " needs a folder after its milliseconds");
    parsed.shotFolder = *words[1];
    return Result();
  };
  auto check = [&parsed](const std::vector<std::string>& arguments) {
    // Counts words instead of naming each forbidden option: --replay FILE makes 2, and
    // --shot-every MS FOLDER 3 more, so 2 or 5 pass. A script beside --replay FILE makes 3 and is
    // refused.
    if (!parsed.replay.empty() && arguments.size() != 2 + (parsed.shotEvery ? 3u : 0u)) {
      return Result::Failure(
          "--replay plays the recorded run as it was: it takes no script and no other option "
          "but --shot-every");
    }
    if (parsed.shotEvery && parsed.replay.empty()) {
      return Result::Failure("--shot-every needs --replay");
    }
    return Result();
  };
  return {"game-sim",
          "game-sim",
          {"[OPTION]... [SCRIPT]", "--replay FILE [--shot-every MS FOLDER]"},
          {
              {"--start-tick", nullptr, "N", "the tick count at power-on (default 100000)", "",
               TakeNumber(0, UINT32_MAX, parsed.device.startTick)},
              {"--step", nullptr, "MS", "virtual ms one Sleep(1) lasts, 1 to 1000 (default 1)",
               "", TakeNumber(1, 1000, parsed.device.step)},
              {"--trace", nullptr, "FILE", "write the device calls' trace to FILE", "",
               process::TakeFile(parsed.trace)},
              {"--no-display", nullptr, "", "the device's display cannot be opened", "",
               process::TakeSwitch(parsed.device.noDisplay)},
              {"--other-copy", nullptr, "", "another copy of the game runs already", "",
               process::TakeSwitch(parsed.device.otherCopy)},
              {"--record", nullptr, "FILE", "record the run as a replay in FILE", "",
               process::TakeFile(parsed.record)},
              {"--replay", nullptr, "FILE",
               "play the replay in FILE instead of a script, checking it", "",
               process::TakeFile(parsed.replay)},
              {"--shot-every", nullptr, "MS FOLDER",
               "with --replay: a screenshot every MS virtual ms, into FOLDER", "", shots},
          },
          script,
          check};
}

int RunScript(const std::vector<Command>& script, Simulator& device,
              const std::function<int()>& game, std::ostream& err) {
  bool lost = false;
  uint32_t at = device.Now();
  for (const Command& command : script) {
    // Times add up from the device's present tick, waits included: from 100000, commands of 500
    // and 200 ms fall at 100500 and 100700.
    at += command.ms;
    if (command.kind != Command::Wait) {
      device.At(at, [&, command] { Perform(command, device, err, lost); });
    }
  }
  // The script's end asks the game to quit at the tick reached, so a wait on the last line keeps
  // the game running that much longer.
  device.At(at, [&] { device.Queue({InputEvent::Quit}); });
  int status = game();
  // Actions the game did not live to see still refer to this function's locals, so they must go
  // before it returns.
  device.DropActions();
  return lost && status == 0 ? 1 : status;
}

int GameSimMain(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err, const std::function<int()>& game) {
  process::SetProgramName("game-sim");
  Arguments parsed;
  std::vector<Command> script;
  if (std::optional<int> answered = process::Answer(SimCommandLine(parsed), arguments, out, err)) {
    return *answered;
  }
  if (!parsed.replay.empty()) return ReplayOnSimulator(parsed, out, err, game);
  Result read = ReadScript(parsed.script, in, script);
  if (!read.ok) {
    err << process::Line(read.reason);
    return 2;
  }
  // Opened before the game starts, so that a trace that cannot be written costs no run.
  std::ofstream trace;
  if (!parsed.trace.empty()) {
    trace.open(parsed.trace);
    if (!trace) {
      err << process::Line("cannot write trace " + parsed.trace + ": " + std::strerror(errno));
      return 2;
    }
  }

  auto owned = std::make_unique<Simulator>(parsed.device);
  // Ownership moves on to the recording and then to the installed backend, but the simulator
  // itself stays where it is. This reference serves until the summary, so the backend must stay
  // installed until then.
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
  // Without --record there is nothing to finish. A recording is finished even after a failed game.
  Result finished = recording.finish ? recording.finish() : Result();
  if (!finished.ok) {
    err << process::Line(finished.reason);
    if (status == 0) status = 1;
  }

  bool written = true;
  if (trace.is_open()) {
    errno = 0;
    trace << platform::FormatTrace();
    // Closing writes out what is still buffered, so the check must come after it.
    trace.close();
    written = Written(trace, parsed.trace, err);
  }
  errno = 0;
  // The difference is taken modulo 2^32, so a tick count that wraps still gives the time run: from
  // 4294967000 to 704 is 1000 ms.
  out << "frames " << device.Frames() << ", virtual ms "
      << static_cast<uint32_t>(device.Now() - parsed.device.startTick) << ", sounds "
      << platform::SoundCount() << '\n'
      << std::flush;
  // Written stands first so that a trace already lost does not skip this check and its message.
  written = Written(out, "standard output", err) && written;
  return written || status != 0 ? status : 1;
}

}  // namespace platform::sim
