#include "PageReplay.h"

#include <emscripten.h>

#include <sstream>

#include "platform/core.h"
#include "platform/replay.h"

// The page's side, in page/replays.js.
EM_JS(void, skyfall_page_recorded, (const char* text, int size),
      { SkyfallReplays.recorded(UTF8ToString(text, size)); });
EM_JS(void, skyfall_page_watched, (const char* said, int refused),
      { SkyfallReplays.watched(UTF8ToString(said), !!refused); });

namespace platform::web {

PageReplayBuffer::int_type PageReplayBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize PageReplayBuffer::xsputn(const char* text, std::streamsize count) {
  pending.append(text, static_cast<size_t>(count));
  return count;
}

int PageReplayBuffer::sync() {
  if (!pending.empty()) skyfall_page_recorded(pending.data(), static_cast<int>(pending.size()));
  pending.clear();
  return 0;
}

namespace {

// The stream owns its buffer, so the recorder's stream is all there is.
class PageReplayStream : public std::ostream {
 public:
  PageReplayStream() : std::ostream(&buffer) {}

 private:
  PageReplayBuffer buffer;
};

}  // namespace

std::unique_ptr<Backend> RecordToPage(std::unique_ptr<Backend> screen) {
  // The page's game has no trace, so only the game reads the clock.
  return replay::RecordInto(std::make_unique<PageReplayStream>(), std::move(screen), false).backend;
}

bool WatchReplay(const std::string& file, std::unique_ptr<Backend> screen) {
  std::ostringstream out, err;
  replay::PlayOptions watching{"Skyfall", true, nullptr};
  int status = replay::PlayReplay(file, std::move(screen), watching, out, err, RunGame);
  bool refused = status == 2;
  skyfall_page_watched((out.str() + err.str()).c_str(), refused ? 1 : 0);
  return !refused;
}

}  // namespace platform::web
