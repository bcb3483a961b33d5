#include "platform/desktop.h"

namespace platform::desktop {

process::CommandLine GameCommandLine(GameArguments& parsed) {
  auto check = [&parsed](const std::vector<std::string>&) {
    if (!parsed.record.empty() && !parsed.play.empty()) {
      return Result::Failure("--record and --play exclude each other");
    }
    return Result();
  };
  return {"skyfall",
          "game",
          {"[OPTION]..."},
          {
              {"--record", nullptr, "FILE", "play as usual and record the run as a replay in FILE",
               "It is written a second at a time, so a crash still leaves what came before.",
               process::TakeFile(parsed.record)},
              {"--play", nullptr, "FILE",
               "show the replay in FILE at real speed; Escape or closing the window ends it",
               "Your own input is ignored.", process::TakeFile(parsed.play)},
              {"--device-keys", nullptr, "",
               "the handheld's keys, any of which quits during play, instead of Escape's pause",
               "The arrow keys are its direction pad, Enter its action button, F1 to F4 its "
               "application buttons and Escape its leave key.",
               process::TakeSwitch(parsed.deviceKeys)},
          },
          nullptr,
          check};
}

}  // namespace platform::desktop
