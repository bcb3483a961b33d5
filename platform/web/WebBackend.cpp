#include "WebBackend.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "Rgba.h"

// The page's side of the bridge, in page/page.js. Every call that waits is
// asynchronous: the game's stack is unwound while the browser runs.
EM_JS(void, skyfall_page_open,
      (const char* folder, const char* keys, int pointerDown, int pointerMove, int pointerUp,
       int keyDown, int keyUp, int background, int foreground, int layout), {
        SkyfallPage.open(UTF8ToString(folder), UTF8ToString(keys).split(' '), {
          pointerDown : pointerDown, pointerMove : pointerMove, pointerUp : pointerUp,
          keyDown : keyDown, keyUp : keyUp, background : background, foreground : foreground,
          layout : layout
        });
      });
EM_JS(int, skyfall_page_next,
      (int* kind, double* x, double* y, char* code, int codeSize, int* modified),
      { return SkyfallPage.next(kind, x, y, code, codeSize, modified); });
EM_JS(void, skyfall_page_place, (int left, int top, int width, int height, double ratio),
      { SkyfallPage.place(left, top, width, height, ratio); });
EM_JS(void, skyfall_page_present,
      (const uint8_t* rgba, int width, int height, int left, int top, int right, int bottom),
      { SkyfallPage.present(rgba, width, height, left, top, right, bottom); });
EM_JS(int, skyfall_page_refreshed, (), { return SkyfallPage.refreshed(); });
EM_ASYNC_JS(int, skyfall_page_wait, (uint32_t ticks, double sleeps, double idleMs),
            { return await SkyfallPage.wait(ticks >>> 0, sleeps, idleMs); });
// ?idle=0 draws every animation frame however still the screen: the
// baseline the measurements compare the idle beat with.
EM_JS(int, skyfall_page_slows, (),
      { return new URLSearchParams(location.search).get('idle') === '0' ? 0 : 1; });
EM_JS(int, skyfall_page_device_keys, (),
      { return new URLSearchParams(location.search).get('keys') === 'device'; });
EM_JS(void, skyfall_page_play, (const char* path), { SkyfallPage.play(UTF8ToString(path)); });
EM_JS(void, skyfall_page_ended, (), { SkyfallPage.ended(); });
EM_ASYNC_JS(int, skyfall_page_decode, (const uint8_t* file, int size, int* width, int* height),
            { return await SkyfallPage.decode(file, size, width, height); });
EM_JS(void, skyfall_page_take_decoded, (uint8_t* rgba), { SkyfallPage.takeDecoded(rgba); });
// The page's note, in page/replays.js.
EM_JS(void, skyfall_page_say, (const char* text), { SkyfallReplays.say(UTF8ToString(text)); });

namespace platform::web {

namespace {

// Where the page's file system holds the game and its preloaded artwork:
// the build preloads it there.
constexpr char kGameFolder[] = SKYFALL_PAGE_GAME_FOLDER;

}  // namespace

double PageHost::Now() { return emscripten_get_now(); }

bool PageHost::Passed() { return skyfall_page_refreshed() != 0; }

// A still screen waits for the idle beat on a timer, not for animation
// frames; in whole milliseconds, rounded up, as a timer that fires early
// only wakes the game to wait again.
bool PageHost::Wait(double until) {
  const double now = Now();
  return skyfall_page_wait(clock, sleeps, until > now ? std::ceil(until - now) : 0) != 0;
}

WebBackend::WebBackend(port::KeyMap keys)
    : clock(realTime, skyfall_page_slows() != 0), input(keys), keys(keys) {}

Result WebBackend::OpenWindow(int width, int height) {
  shown = std::make_unique<port::ShownFrame>(width, height);
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // The page learns the game's folder, the keys that reach the game and the
  // numbers of the kinds of happening it queues from here, so each is written
  // down once.
  skyfall_page_open(kGameFolder, port::PageKeyNames(keys).c_str(), PageEvent::PointerDown,
                    PageEvent::PointerMove, PageEvent::PointerUp, PageEvent::KeyDown,
                    PageEvent::KeyUp, PageEvent::Background, PageEvent::Foreground,
                    PageEvent::Layout);
  return {};
}

// Whatever the game hears of, and a new layout, bring back every animation
// frame.
bool WebBackend::PollInput(InputEvent& event) {
  if (input.Next(event)) return true;
  int kind = 0, modified = 0;
  double x = 0, y = 0;
  char code[32];
  while (skyfall_page_next(&kind, &x, &y, code, sizeof(code), &modified)) {
    if (kind == PageEvent::Layout) {
      Relayout(x, y);
      clock.Wake();
      continue;
    }
    PageEvent page{static_cast<PageEvent::Kind>(kind), x, y, code, modified != 0};
    if (input.Translate(page, event)) {
      clock.Wake();
      return true;
    }
  }
  return false;
}

void WebBackend::Relayout(double cssWidth, double cssHeight) {
  input.Layout(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
  const port::Letterbox& box = input.Box();
  skyfall_page_place(box.left, box.top, box.shownWidth, box.shownHeight,
                     input.PixelRatio());
}

// Only the parts that changed are converted and put on the canvas; the
// browser shows them when this animation frame ends.
void WebBackend::Present(const uint16_t* pixels, int width, int height) {
  if (!shown || width != shown->Width() || height != shown->Height()) return;
  const std::vector<port::FrameRect> changed = shown->Take(pixels);
  if (!changed.empty()) clock.Wake();
  for (const port::FrameRect& part : changed) {
    for (int y = part.top; y < part.bottom; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + part.left;
      ToRgba(shown->Pixels() + at, static_cast<size_t>(part.right - part.left), &rgba[at * 4]);
    }
    skyfall_page_present(rgba.data(), width, height, part.left, part.top, part.right,
                         part.bottom);
  }
}

Result WebBackend::DecodeImage(const std::vector<uint8_t>& file, ImageType type,
                               DecodedImage& image) {
  // stb's PNG pictures are SDL2_image's to the bit, its JPEG ones are not
  // (its upsampling rounds otherwise): JPEG goes to the browser, whose
  // libjpeg-turbo decodes as game-sim's does.
  if (type == ImageType::Png) return DecodeWithStbImage(file, type, image);
  int width = 0, height = 0;
  if (!skyfall_page_decode(file.data(), static_cast<int>(file.size()), &width, &height)) {
    return Result::Failure("the browser could not decode the JPEG");
  }
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> decoded(count * 4);
  skyfall_page_take_decoded(decoded.data());
  image = PackedImage(width, height, decoded.data(), 4);
  return {};
}

void WebBackend::PlaySound(const std::string& hostPath) { skyfall_page_play(hostPath.c_str()); }

std::string WebBackend::ExecutablePath() { return std::string(kGameFolder) + "/skyfall"; }

// On the console as on a desktop's stderr, after the program's name, and
// on the page, where the player sees it.
void WebBackend::Report(const std::string& message) {
  ProcessBackend::Report(message);
  skyfall_page_say(message.c_str());
}

port::KeyMap PageKeyMap() {
  return skyfall_page_device_keys() ? port::KeyMap::Device : port::KeyMap::Player;
}

void ShowEnded() { skyfall_page_ended(); }

}  // namespace platform::web
