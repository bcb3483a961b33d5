// The sprite strips, cut by the game's own animation loader, and the
// satellite.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ArtFiles.h"
#include "gfx/Animation.h"

namespace {

using namespace arttest;
using artwork::Strip;

// The key travels with the strip because it differs between them: black for the asteroids and the
// missile, magenta for the explosion.
struct StripFile {
  Strip strip;
  uint16_t key;  // the colour the game leaves out of its frames
};

std::vector<StripFile> AllStrips() {
  std::vector<StripFile> strips;
  for (const Strip& s : artwork::kAsteroidStrips) strips.push_back({s, kBlack});
  strips.push_back({artwork::kExplosionStrip, kMagenta});
  strips.push_back({artwork::kMissileStrip, kBlack});
  return strips;
}

// The edges are inclusive, hence the minus one: a 26 by 16 surface gives {0, 0, 25, 15}.
artwork::Rect Whole(const Surface& s) { return {0, 0, s.width - 1, s.height - 1}; }

// The sprite shows in its middle and its corners are the key, so no box is
// drawn round it.
void ExpectKeyedSprite(const Surface& frame, uint16_t key) {
  EXPECT_GT(CountOther(frame, Whole(frame), key), 0);
  EXPECT_EQ(frame.GetPixel(0, 0), key);
  EXPECT_EQ(frame.GetPixel(frame.width - 1, 0), key);
  EXPECT_EQ(frame.GetPixel(0, frame.height - 1), key);
  EXPECT_EQ(frame.GetPixel(frame.width - 1, frame.height - 1), key);
}

TEST(SpriteStrip, YieldsTheFramesItWasDrawnWith) {
  for (const StripFile& f : AllStrips()) {
    SCOPED_TRACE(f.strip.file);
    Animation animation;
    ASSERT_TRUE(animation.Load(DevicePath(f.strip.file).c_str(), 100));
    // Stops the test on a wrong count, before single frames are measured.
    ASSERT_EQ(animation.frameCount, f.strip.frames);
    for (int i = 0; i < animation.frameCount; ++i) {
      SCOPED_TRACE(i);
      const Surface& frame = *animation.frames[i];
      EXPECT_EQ(frame.width, f.strip.width);
      EXPECT_EQ(frame.height, f.strip.height);
      ExpectKeyedSprite(frame, f.key);
    }
  }
}

// Walks as many pixels as a has, so b must hold at least that many. Frames cut from one strip are
// expected to share a size.
bool SamePixels(const Surface& a, const Surface& b) {
  return std::equal(a.pixels, a.pixels + a.pixelCount, b.pixels);
}

TEST(SpriteStrip, AsteroidsTumble) {
  for (const Strip& s : artwork::kAsteroidStrips) {
    SCOPED_TRACE(s.file);
    Animation animation;
    ASSERT_TRUE(animation.Load(DevicePath(s.file).c_str(), 100));
    // With a single frame, next would be the frame itself and the comparison below could not
    // succeed.
    ASSERT_GT(animation.frameCount, 1);
    for (int i = 0; i < animation.frameCount; ++i) {
      // Wraps round, so the last frame is also compared with the first, where the loop closes.
      const int next = (i + 1) % animation.frameCount;
      EXPECT_FALSE(SamePixels(*animation.frames[i], *animation.frames[next]))
          << "frames " << i << ", " << next;
    }
  }
}

TEST(SpriteStrip, ExplosionGrowsThenFades) {
  Animation animation;
  ASSERT_TRUE(animation.Load(DevicePath(artwork::kExplosionStrip.file).c_str(), 30));
  // Also makes sure that front, back and the peak below have something to refer to.
  ASSERT_GE(animation.frameCount, 10);
  std::vector<int> shown;
  for (const Surface* frame : animation.frames)
    shown.push_back(CountOther(*frame, Whole(*frame), kMagenta));
  // The pixels that are not the key stand for the blast's size. Counts of 10, 60 and 20 would
  // pass, as 60 is more than twice either end; a peak of 40 against a last 20 would not.
  const auto peak = std::max_element(shown.begin(), shown.end());
  EXPECT_GT(*peak, 2 * shown.front());
  EXPECT_GT(*peak, 2 * shown.back());
  EXPECT_NE(peak, shown.begin());
  EXPECT_NE(peak, shown.end() - 1);
}

TEST(SpriteStrip, SatelliteStandsOnBlack) {
  Surface satellite;
  ASSERT_TRUE(Load(satellite, "satellite.png"));
  EXPECT_EQ(satellite.width, artwork::kSatelliteWidth);
  EXPECT_EQ(satellite.height, artwork::kSatelliteHeight);
  ExpectKeyedSprite(satellite, kBlack);
}

}  // namespace
