/*
 * Describes the game's options as data: each entry pairs a flag and its help with a handler made
 * from one field of the caller's GameArguments, and a final check looks at those fields together.
 * The check holds a reference to that object, so it must outlive the returned CommandLine.
 */
#include "platform/desktop.h"

namespace platform::desktop {

process::CommandLine GameCommandLine(GameArguments& parsed) {
  auto check = [&parsed](const std::vector<std::string>&) {
    // Reads the stored fields and not its argument, so it works only once the options have been
    // taken in. An empty name counts as not given: --record alone passes.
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
               "watch the replay in FILE: Space pauses, comma and period step a frame, 1 to 4 "
               "set the speed, the arrows seek 5 s; Escape or closing the window ends it",
               "Its time and length are in the window's title. 1, 2, 3 and 4 play at 1/4, 1, 2 "
               "and 8 times real speed. A seek plays the replay on unseen, from its start when "
               "it goes back, so every frame is still checked. Your own taps are ignored.",
               process::TakeFile(parsed.play)},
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
