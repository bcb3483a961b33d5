#include "PageReplay.h"

#include <emscripten.h>

#include <sstream>

#include "../replay/Forwarding.h"
#include "../replay/ReplayFile.h"
#include "platform/core.h"
#include "platform/process.h"
#include "platform/replay.h"

// The page's side, in page/replays.js.
EM_JS(void, skyfall_page_recorded, (const char* text, int size),
      { SkyfallReplays.recorded(UTF8ToString(text, size)); });
EM_JS(void, skyfall_page_watched, (const char* said, int refused),
      { SkyfallReplays.watched(UTF8ToString(said), !!refused); });
EM_JS(void, skyfall_page_replay_cap, (double largest), { SkyfallReplays.open(largest); });

namespace platform::web {

PageReplayBuffer::int_type PageReplayBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    pending.push_back(traits_type::to_char_type(c));
  }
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

// A replay from game-sim presents a frame every millisecond, and a watched
// replay answers the game's GXBeginDraw from the file, not from the paced
// clock: every frame would be converted and put on the canvas, some sixteen
// an animation frame of which the browser shows the last. The page shows
// the latest frame at about the browser's pace instead (without it,
// WebKitGTK showed 18 frames a second and stalled for seconds). The player
// counts every frame all the same.
class WatchedScreen : public replay::Forwarding {
 public:
  using Forwarding::Forwarding;

  void Present(const uint16_t* pixels, int width, int height) override {
    if (shown && process::Milliseconds() - lastShown < kFrameMs) return;
    inner->Present(pixels, width, height);
    shown = true;
    lastShown = process::Milliseconds();
  }

 private:
  static constexpr uint32_t kFrameMs = 10;  // under a 60 Hz frame's 16.7
  bool shown = false;
  uint32_t lastShown = 0;
};

static_assert(kPageLargestReplay <= replay::kLargestFile, "a page's replay is a replay file");

}  // namespace

std::unique_ptr<Backend> RecordToPage(std::unique_ptr<Backend> screen) {
  skyfall_page_replay_cap(kPageLargestReplay);
  return replay::RecordInto(std::make_unique<PageReplayStream>(), std::move(screen),
                            kPageLargestReplay)
      .backend;
}

bool WatchReplay(const std::string& file, std::unique_ptr<Backend> screen) {
  skyfall_page_replay_cap(kPageLargestReplay);
  std::ostringstream out, err;
  replay::PlayOptions watching{true, nullptr};
  int status = replay::PlayReplay(file, std::make_unique<WatchedScreen>(std::move(screen)),
                                  watching, out, err, RunGame);
  bool refused = status == 2;
  skyfall_page_watched((out.str() + err.str()).c_str(), refused ? 1 : 0);
  return !refused;
}

}  // namespace platform::web
