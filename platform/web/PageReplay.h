// The replay of a browser game goes to the page, which keeps it in memory
// (bounded) and saves it as a file when the player asks: the recorder
// writes here as it would write a file, and each flush, a second of game
// time, hands the page what was written since the last.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "platform/backend.h"

namespace platform::web {

// The most of a game the page keeps, and the largest file it watches: the
// same, so that every saved replay can be watched. A watched file goes to
// a fresh page through the session's storage, which browsers keep to about
// 5 MB. A ten-minute game is a few hundred kilobytes.
constexpr size_t kPageLargestReplay = 3 * 1024 * 1024;

class PageReplayBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::string pending;
};

// The backend to install for a recorded browser game: `screen` wrapped by
// the replay recorder. Dropping it ends the replay with its end mark.
std::unique_ptr<Backend> RecordToPage(std::unique_ptr<Backend> screen);

// Plays the replay the page put at `file` on `screen`, steered by the
// page's viewer keys and controls (page/replays.js), and
// tells the page what game-sim --replay would print; false when the file
// was refused, before the game ran.
bool WatchReplay(const std::string& file, std::unique_ptr<Backend> screen);

}  // namespace platform::web
