// The drawing every frame leans on, measured against the plain copies it
// should come close to and against SDL2 doing the same work on the same
// RGB565 pixels: the full-frame opaque blit against memcpy, the frame fill
// against SDL_FillRect, keyed sprites of 16, 32 and 64 pixels against SDL's
// colour-keyed blit with and without its RLE acceleration (and on each row
// copier this processor has), a composed frame of a background and 60
// sprites, and a whole game frame drawn by the game screen over a busy sky.
// The ratios are printed as a table after the runs.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ResourcePath.h"
#include "art/Artwork.h"
#include "device.h"
#include "events/EventManager.h"
#include "game/GameData.h"
#include "game/GameScreen.h"
#include "gfx/RowCopy.h"
#include "gfx/Surface.h"
#include "platform/core.h"
#include "platform/sim.h"

namespace {

constexpr int kFrameWidth = 240;
constexpr int kFrameHeight = 320;
constexpr size_t kFrameBytes = kFrameWidth * kFrameHeight * sizeof(uint16_t);
constexpr uint16_t kKey = 0xF81F;
constexpr uint16_t kFillColor = 0x1234;
constexpr int kComposedSprites = 60;
constexpr int kComposedSpriteSize = 32;
const int kSpriteSizes[] = {16, 32, 64};

Surface Patterned(int width, int height) {
  Surface surface;
  surface.Create(width, height);
  for (int i = 0; i < surface.pixelCount; ++i) surface.pixels[i] = static_cast<uint16_t>(i * 7);
  return surface;
}

Surface Frame() { return Patterned(kFrameWidth, kFrameHeight); }

// Round, like the asteroid frames: the corners outside the disc carry the key.
Surface Sprite(int size) {
  Surface sprite = Patterned(size, size);
  const int centre = size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint16_t& pixel = sprite.pixels[y * size + x];
      const int dx = x - centre;
      const int dy = y - centre;
      if (dx * dx + dy * dy > (centre - 1) * (centre - 1)) {
        pixel = kKey;
      } else if (pixel == kKey) {
        pixel = 0;
      }
    }
  }
  sprite.SetColorKey(kKey);
  return sprite;
}

// Where a lone sprite lands, one place per blit in turn: every alignment of
// its rows against the cache lines, and never the same pixels twice running,
// so that neither a lucky address nor a store still in flight sets the time.
constexpr int kPlaces = 8;
SDL_Rect Place(int size, int64_t blit) {
  const int i = static_cast<int>(blit % kPlaces);
  return {20 + 19 * i, 20 + 29 * i, size, size};
}

// Top-left corners across the whole frame, some reaching over each edge.
std::vector<SDL_Rect> ComposedPlaces() {
  std::mt19937 random(7);
  std::vector<SDL_Rect> places;
  for (int i = 0; i < kComposedSprites; ++i) {
    const int x = static_cast<int>(random() % (kFrameWidth + kComposedSpriteSize)) -
                  kComposedSpriteSize / 2 - 8;
    const int y = static_cast<int>(random() % (kFrameHeight + kComposedSpriteSize)) -
                  kComposedSpriteSize / 2 - 8;
    places.push_back({x, y, kComposedSpriteSize, kComposedSpriteSize});
  }
  return places;
}

// SDL's view of our pixels: the same memory, the same RGB565 layout.
struct SdlSurface {
  explicit SdlSurface(Surface& surface)
      : pointer(SDL_CreateRGBSurfaceWithFormatFrom(surface.pixels, surface.width, surface.height,
                                                   16, surface.width * 2, SDL_PIXELFORMAT_RGB565)) {
  }
  ~SdlSurface() { SDL_FreeSurface(pointer); }
  SdlSurface(const SdlSurface&) = delete;
  SdlSurface& operator=(const SdlSurface&) = delete;
  SDL_Surface* pointer;
};

// A keyed SDL source, RLE-encoded when asked; false with the reason when SDL
// refuses.
bool PrepareSdlSprite(benchmark::State& state, SdlSurface& source, SdlSurface& target, bool rle) {
  if (!source.pointer || !target.pointer || SDL_SetColorKey(source.pointer, SDL_TRUE, kKey) != 0 ||
      SDL_SetSurfaceRLE(source.pointer, rle ? 1 : 0) != 0) {
    state.SkipWithError(SDL_GetError());
    return false;
  }
  // The encoding happens at the first blit, outside the timing.
  SDL_Rect place = Place(source.pointer->w, 0);
  SDL_BlitSurface(source.pointer, nullptr, target.pointer, &place);
  if (static_cast<bool>(SDL_HasSurfaceRLE(source.pointer)) != rle) {
    state.SkipWithError("SDL did not take the RLE setting");
    return false;
  }
  return true;
}

void FrameMemcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kFrameWidth * kFrameHeight, 1);
  std::vector<uint16_t> to(kFrameWidth * kFrameHeight, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(FrameMemcpy);

void OpaqueFrameBlit(benchmark::State& state) {
  Surface background = Frame();
  Surface frame = Frame();
  for (auto _ : state) {
    background.Blit(frame, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(OpaqueFrameBlit);

void FrameFill(benchmark::State& state) {
  Surface frame = Frame();
  for (auto _ : state) {
    frame.Fill(kFillColor);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(FrameFill);

void SdlFrameFillRect(benchmark::State& state) {
  Surface frame = Frame();
  SdlSurface target(frame);
  if (!target.pointer) state.SkipWithError(SDL_GetError());
  for (auto _ : state) {
    SDL_FillRect(target.pointer, nullptr, kFillColor);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(SdlFrameFillRect);

// A keyed sprite of state.range(0) pixels with the row copier drawing picks.
void KeyedSprite(benchmark::State& state) {
  const Surface sprite = Sprite(static_cast<int>(state.range(0)));
  Surface frame = Frame();
  int64_t blit = 0;
  for (auto _ : state) {
    const SDL_Rect place = Place(sprite.width, blit++);
    sprite.Blit(frame, place.x, place.y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(KeyedSprite)->Arg(16)->Arg(32)->Arg(64);

// The same sprite handed straight to one row copier, with no clipping and no
// choice: what a blit through Surface::Blit is to come close to. Registered
// for each row copier this processor has.
void KeyedSpriteOn(benchmark::State& state, RowIsa isa) {
  const Surface sprite = Sprite(static_cast<int>(state.range(0)));
  Surface frame = Frame();
  const RowCopier& rows = *RowCopierFor(isa);
  int64_t blit = 0;
  for (auto _ : state) {
    const SDL_Rect place = Place(sprite.width, blit++);
    rows.keyed(frame.pixels + place.y * frame.width + place.x, frame.width, sprite.pixels,
               sprite.width, sprite.width, sprite.height, sprite.colorKey);
    benchmark::ClobberMemory();
  }
}

void SdlSprite(benchmark::State& state, bool rle) {
  Surface sprite = Sprite(static_cast<int>(state.range(0)));
  Surface frame = Frame();
  SdlSurface source(sprite);
  SdlSurface target(frame);
  if (!PrepareSdlSprite(state, source, target, rle)) return;
  int64_t blit = 0;
  for (auto _ : state) {
    SDL_Rect place = Place(sprite.width, blit++);
    SDL_BlitSurface(source.pointer, nullptr, target.pointer, &place);
    benchmark::ClobberMemory();
  }
}

void SdlKeyedSprite(benchmark::State& state) { SdlSprite(state, false); }
BENCHMARK(SdlKeyedSprite)->Arg(16)->Arg(32)->Arg(64);

void SdlRleSprite(benchmark::State& state) { SdlSprite(state, true); }
BENCHMARK(SdlRleSprite)->Arg(16)->Arg(32)->Arg(64);

// A background and 60 keyed sprites, some clipped at the edges.
void ComposedFrame(benchmark::State& state) {
  const Surface background = Frame();
  const Surface sprite = Sprite(kComposedSpriteSize);
  const std::vector<SDL_Rect> places = ComposedPlaces();
  Surface frame = Frame();
  for (auto _ : state) {
    background.Blit(frame, 0, 0);
    for (const SDL_Rect& place : places) sprite.Blit(frame, place.x, place.y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposedFrame);

void SdlComposed(benchmark::State& state, bool rle) {
  Surface background = Frame();
  Surface sprite = Sprite(kComposedSpriteSize);
  const std::vector<SDL_Rect> places = ComposedPlaces();
  Surface frame = Frame();
  SdlSurface sdlBackground(background);
  SdlSurface source(sprite);
  SdlSurface target(frame);
  if (!sdlBackground.pointer || !PrepareSdlSprite(state, source, target, rle)) return;
  for (auto _ : state) {
    SDL_BlitSurface(sdlBackground.pointer, nullptr, target.pointer, nullptr);
    for (SDL_Rect place : places) SDL_BlitSurface(source.pointer, nullptr, target.pointer, &place);
    benchmark::ClobberMemory();
  }
}

void SdlComposedFrame(benchmark::State& state) { SdlComposed(state, false); }
BENCHMARK(SdlComposedFrame);

void SdlRleComposedFrame(benchmark::State& state) { SdlComposed(state, true); }
BENCHMARK(SdlRleComposedFrame);

// The game screen's whole Draw over a busy sky: 100 asteroids, 30
// explosions, a few missiles, the satellite and the head-up display, with
// the real artwork beside this executable.
void GameFrame(benchmark::State& state) {
  platform::InstallBackend(std::make_unique<platform::sim::Simulator>());
  {
    GameData data;
    GameScreen screen;
    screen.SetGameData(&data);
    const uint16_t magenta = MakeColor(255, 0, 255);
    data.font.Load(ResourcePath(L"font.png").c_str(), artwork::kFontCharacters);
    data.font.SetColorKey(magenta);
    if (screen.background.pixels == nullptr || data.font.glyphs.empty()) {
      state.SkipWithError("no artwork beside the executable");
    }
    const uint32_t now = GetTickCount();
    data.mode = GameData::Survival;
    data.elapsed = 754000;
    Player& player = data.player;
    player.health = 70;
    player.money = 123400;
    player.missileSlots = 3;
    player.orbitStart = now - 1234;
    player.UpdateOrbit(now);
    std::mt19937 random(11);
    auto somewhere = [&](int32_t& x, int32_t& y) {
      x = static_cast<int32_t>(random() % kFrameWidth);
      y = static_cast<int32_t>(random() % (kFrameHeight - 40));
    };
    for (int32_t id = 1; id <= 100; ++id) {
      Asteroid& asteroid = data.asteroids[id];
      asteroid.id = id;
      asteroid.animation = screen.asteroidAnimations[id % 4];
      asteroid.animation.Start(now, -1);
      asteroid.animation.currentFrame = id % std::max(asteroid.animation.frameCount, 1);
      somewhere(asteroid.x, asteroid.y);
    }
    for (int32_t id = 1; id <= 30; ++id) {
      Explosion& explosion = data.explosions[id];
      explosion.id = id;
      explosion.animation = screen.explosionAnimation;
      explosion.animation.Start(now, 1);
      explosion.animation.currentFrame = id % std::max(explosion.animation.frameCount, 1);
      somewhere(explosion.x, explosion.y);
    }
    for (int32_t id = 1; id <= 3; ++id) {
      Missile& missile = data.missiles[id];
      missile.id = id;
      missile.sprite = &screen.missileAnimation;
      somewhere(missile.x, missile.y);
    }
    Surface frame = Frame();
    for (auto _ : state) {
      screen.Draw(frame);
      benchmark::ClobberMemory();
    }
  }
  // The screen subscribed itself to the event manager; it is gone now.
  EventManager::Instance()->Reset();
  platform::InstallBackend(nullptr);
}
BENCHMARK(GameFrame);

// The game frame with drawing forced onto one row copier, the measure the
// choice among them is judged by.
void GameFrameOn(benchmark::State& state, RowIsa isa) {
  UseRowIsa(isa);
  GameFrame(state);
  UseRowIsa(BestRowIsa());
}

// The console report as usual, with each benchmark's time kept for the
// table printed at the end: the median of the repetitions where there are
// some, the single run otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved run reads cleanly.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        medians[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !medians[name]) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // One line: both times, how much faster ours is, and the target for it.
  void PrintRatio(const std::string& label, const std::string& ours, const std::string& reference,
                  const char* target) {
    if (!times.count(ours) || !times.count(reference) || times[ours] <= 0) return;
    std::printf("%-44s %10.1f %12.1f %9.2fx   %s\n", label.c_str(), times[ours], times[reference],
                times[reference] / times[ours], target);
  }

 private:
  std::map<std::string, double> times;
  std::map<std::string, bool> medians;
};

const RowIsa kAllIsas[] = {RowIsa::Portable, RowIsa::Sse2, RowIsa::Avx2, RowIsa::Avx512};

void RegisterPerIsa() {
  for (RowIsa isa : kAllIsas) {
    if (!RowCopierFor(isa)) continue;
    auto* benchmark =
        benchmark::RegisterBenchmark((std::string("KeyedSpriteOn/") + RowIsaName(isa)).c_str(),
                                     [isa](benchmark::State& state) { KeyedSpriteOn(state, isa); });
    for (int size : kSpriteSizes) benchmark->Arg(size);
    benchmark::RegisterBenchmark((std::string("GameFrameOn/") + RowIsaName(isa)).c_str(),
                                 [isa](benchmark::State& state) { GameFrameOn(state, isa); });
  }
}

// The processor's own name and model, so that a saved table says which
// machine it is from: the figures differ more between processors than the
// targets allow.
std::string ProcessorName() {
#if defined(__x86_64__)
  unsigned int words[12] = {};
  for (unsigned int leaf = 0; leaf < 3; ++leaf) {
    if (!__get_cpuid(0x80000002 + leaf, &words[4 * leaf], &words[4 * leaf + 1],
                     &words[4 * leaf + 2], &words[4 * leaf + 3])) {
      return "an x86-64 processor without a brand string";
    }
  }
  std::string name(reinterpret_cast<const char*>(words), sizeof words);
  name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
  name.erase(0, name.find_first_not_of(' '));
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  const unsigned int baseFamily = (eax >> 8) & 0xF;
  const unsigned int family = baseFamily + (baseFamily == 0xF ? (eax >> 20) & 0xFF : 0);
  const unsigned int model = ((eax >> 4) & 0xF) | ((eax >> 12) & 0xF0);
  return name + " (family " + std::to_string(family) + " model " + std::to_string(model) + ")";
#else
  return "a processor this benchmark cannot name";
#endif
}

void PrintTable(RatioReporter& reporter) {
  std::printf("\n%s\n", ProcessorName().c_str());
  std::printf("Drawing on %s row copiers; times in ns, speed-up = reference / ours.\n",
              RowIsaName(BestRowIsa()));
  std::printf("%-44s %10s %12s %10s   %s\n", "comparison", "ours", "reference", "speed-up",
              "target");
  reporter.PrintRatio("opaque 240x320 blit vs memcpy", "OpaqueFrameBlit", "FrameMemcpy",
                      ">= 0.83x (within 1.2x)");
  reporter.PrintRatio("fill 240x320 vs SDL_FillRect", "FrameFill", "SdlFrameFillRect", ">= 10x");
  const std::string active = RowIsaName(BestRowIsa());
  for (int size : kSpriteSizes) {
    const std::string ours = "KeyedSprite/" + std::to_string(size);
    const std::string pixels = std::to_string(size) + "x" + std::to_string(size);
    reporter.PrintRatio("keyed " + pixels + " sprite vs SDL colour key", ours,
                        "SdlKeyedSprite/" + std::to_string(size), size == 32 ? ">= 6x" : "");
    reporter.PrintRatio("keyed " + pixels + " sprite vs SDL RLE", ours,
                        "SdlRleSprite/" + std::to_string(size),
                        size == 16 ? ">= 4x" : size == 32 ? ">= 2.5x" : "");
    reporter.PrintRatio("keyed " + pixels + " Surface::Blit vs " + active + " alone", ours,
                        "KeyedSpriteOn/" + active + "/" + std::to_string(size),
                        size < 64 ? ">= 0.91x (within 10 %)" : "");
  }
  for (RowIsa isa : kAllIsas) {
    for (int size : kSpriteSizes) {
      const bool baseline = isa == RowIsa::Sse2 && size >= 32;
      reporter.PrintRatio(
          std::string("keyed ") + std::to_string(size) + " on " + RowIsaName(isa) + " vs SDL RLE",
          "KeyedSpriteOn/" + std::string(RowIsaName(isa)) + "/" + std::to_string(size),
          "SdlRleSprite/" + std::to_string(size), baseline ? ">= 1x" : "");
    }
  }
  reporter.PrintRatio("composed frame vs SDL colour key", "ComposedFrame", "SdlComposedFrame",
                      ">= 10x");
  reporter.PrintRatio("composed frame vs SDL RLE", "ComposedFrame", "SdlRleComposedFrame", "");
  reporter.PrintRatio("composed frame vs one frame memcpy", "ComposedFrame", "FrameMemcpy",
                      ">= 0.33x (at most 3 memcpys)");
  reporter.PrintRatio("game frame vs one frame memcpy", "GameFrame", "FrameMemcpy",
                      ">= 0.33x (at most 3 memcpys)");
  for (RowIsa isa : kAllIsas) {
    reporter.PrintRatio(std::string("game frame on ") + RowIsaName(isa) + " vs one frame memcpy",
                        "GameFrameOn/" + std::string(RowIsaName(isa)), "FrameMemcpy", "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPerIsa();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(reporter);
  benchmark::Shutdown();
  return 0;
}
