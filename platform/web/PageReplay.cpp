#include "PageReplay.h"

#include <emscripten.h>

#include <sstream>

#include "../replay/Forwarding.h"
#include "../replay/ReplayFile.h"
#include "../replay/Viewer.h"
#include "../replay/ViewerKeys.h"
#include "platform/core.h"
#include "platform/process.h"
#include "platform/replay.h"

// The page's side, in page/replays.js.
EM_JS(void, skyfall_page_recorded, (const char* text, int size),
      { SkyfallReplays.recorded(UTF8ToString(text, size)); });
EM_JS(void, skyfall_page_watched, (const char* said, int refused),
      { SkyfallReplays.watched(UTF8ToString(said), !!refused); });
EM_JS(void, skyfall_page_replay_cap, (double largest), { SkyfallReplays.open(largest); });
EM_JS(void, skyfall_page_viewer_open, (const char* keys, const char* speeds),
      { SkyfallReplays.viewerOpen(UTF8ToString(keys), UTF8ToString(speeds)); });
EM_JS(void, skyfall_page_viewer, (const char* said, double at, double total, int paused,
                                  int speed),
      { SkyfallReplays.viewer(UTF8ToString(said), at, total, !!paused, speed); });

namespace {

// The replay being watched, which the page's keys and controls steer.
platform::replay::Viewer* steered = nullptr;

}  // namespace

// The page's calls, while a replay is watched: a key by its number in the
// names the page was given, and a seek to a point of the time bar.
extern "C" EMSCRIPTEN_KEEPALIVE void skyfall_viewer_key(int key) {
  if (steered) platform::replay::Steer(*steered, key);
}
extern "C" EMSCRIPTEN_KEEPALIVE void skyfall_viewer_seek(double at) {
  if (steered) steered->SeekTo(static_cast<int64_t>(at));
}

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
  replay::Viewer viewer(process::Milliseconds, [](const replay::Viewer::Status& status) {
    skyfall_page_viewer(replay::Describe(status).c_str(), status.at, status.total,
                        status.paused ? 1 : 0, status.speed);
  });
  skyfall_page_viewer_open(replay::PageViewerKeyNames().c_str(), replay::SpeedNames().c_str());
  steered = &viewer;
  replay::PlayOptions watching;
  watching.viewer = &viewer;
  int status = replay::PlayReplay(file, std::make_unique<WatchedScreen>(std::move(screen)),
                                  watching, out, err, RunGame);
  steered = nullptr;
  bool refused = status == 2;
  skyfall_page_watched((out.str() + err.str()).c_str(), refused ? 1 : 0);
  return !refused;
}

}  // namespace platform::web
