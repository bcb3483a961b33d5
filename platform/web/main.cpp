// The game in a browser tab: one device per tab. Every game is recorded for
// the page, which saves the replay when the player asks; a page opened with
// "--play FILE" (a replay the player handed it) shows that replay instead,
// or, when the file is refused, says why and plays as usual. When the game
// ends, the page says so and offers another go instead of a frozen frame.
// A watched replay reads the handheld's keys: Escape is the viewer's stop.
#include <memory>
#include <string>

#include "PageReplay.h"
#include "WebBackend.h"
#include "platform/core.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  // The game's name: the page has no executable to take it from.
  platform::process::SetProgramName("skyfall");
  using platform::web::WebBackend;
  if (argc == 3 && std::string(argv[1]) == "--play" &&
      platform::web::WatchReplay(argv[2],
                                 std::make_unique<WebBackend>(platform::port::KeyMap::Device))) {
    platform::web::ShowEnded();
    return 0;
  }
  platform::InstallBackend(platform::web::RecordToPage(
      std::make_unique<WebBackend>(platform::web::PageKeyMap())));
  int exitCode = platform::RunGame();
  // The replay gets its end mark before the page offers to save it.
  platform::InstallBackend(nullptr);
  platform::web::ShowEnded();
  return exitCode;
}
