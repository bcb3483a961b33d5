// The blits every frame leans on, measured against the plain copies they
// should come close to: the full-frame opaque blit against memcpy of the
// same bytes, and a keyed 32 x 32 sprite against SDL's colour-keyed blit of
// the same RGB565 pixels. The ratios are printed after the runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gfx/Surface.h"

namespace {

constexpr int kFrameWidth = 240;
constexpr int kFrameHeight = 320;
constexpr size_t kFrameBytes = kFrameWidth * kFrameHeight * sizeof(uint16_t);
constexpr int kSpriteSize = 32;
constexpr int kSpriteX = 100;
constexpr int kSpriteY = 140;
constexpr uint16_t kKey = 0xF81F;

Surface Patterned(int width, int height) {
  Surface surface;
  surface.Create(width, height);
  for (int i = 0; i < surface.pixelCount; ++i) surface.pixels[i] = static_cast<uint16_t>(i * 7);
  return surface;
}

// Round, like the asteroid frames: the corners outside the disc carry the key.
Surface Sprite() {
  Surface sprite = Patterned(kSpriteSize, kSpriteSize);
  const int centre = kSpriteSize / 2;
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize; ++x) {
      int dx = x - centre;
      int dy = y - centre;
      if (dx * dx + dy * dy > (centre - 1) * (centre - 1)) {
        sprite.pixels[y * kSpriteSize + x] = kKey;
      } else if (sprite.pixels[y * kSpriteSize + x] == kKey) {
        sprite.pixels[y * kSpriteSize + x] = 0;
      }
    }
  }
  sprite.SetColorKey(kKey);
  return sprite;
}

SDL_Surface* Wrap(Surface& surface) {
  return SDL_CreateRGBSurfaceWithFormatFrom(surface.pixels, surface.width, surface.height, 16,
                                            surface.width * 2, SDL_PIXELFORMAT_RGB565);
}

void OpaqueFrameBlit(benchmark::State& state) {
  Surface background = Patterned(kFrameWidth, kFrameHeight);
  Surface frame = Patterned(kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    background.Blit(frame, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(OpaqueFrameBlit);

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

void KeyedSpriteBlit(benchmark::State& state) {
  Surface sprite = Sprite();
  Surface frame = Patterned(kFrameWidth, kFrameHeight);
  for (auto _ : state) {
    sprite.Blit(frame, kSpriteX, kSpriteY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(KeyedSpriteBlit);

void SdlKeyedSpriteBlit(benchmark::State& state) {
  Surface sprite = Sprite();
  Surface frame = Patterned(kFrameWidth, kFrameHeight);
  SDL_Surface* source = Wrap(sprite);
  SDL_Surface* target = Wrap(frame);
  if (!source || !target || SDL_SetColorKey(source, SDL_TRUE, kKey) != 0) {
    state.SkipWithError(SDL_GetError());
  } else {
    for (auto _ : state) {
      SDL_Rect place = {kSpriteX, kSpriteY, kSpriteSize, kSpriteSize};
      SDL_BlitSurface(source, nullptr, target, &place);
      benchmark::ClobberMemory();
    }
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}
BENCHMARK(SdlKeyedSpriteBlit);

// The console report as usual, with each benchmark's time kept for the
// ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* label, const std::string& ours, const std::string& reference) {
    if (!times.count(ours) || !times.count(reference) || times[reference] <= 0) return;
    std::printf("%s: %.2f\n", label, times[ours] / times[reference]);
  }

 private:
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nTime ratios (below 1 is faster than the reference):\n");
  reporter.PrintRatio("opaque 240x320 blit / memcpy", "OpaqueFrameBlit", "FrameMemcpy");
  reporter.PrintRatio("keyed 32x32 sprite / SDL_BlitSurface", "KeyedSpriteBlit",
                      "SdlKeyedSpriteBlit");
  benchmark::Shutdown();
  return 0;
}
