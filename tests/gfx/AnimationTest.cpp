/*
 * Checks how an animation is cut from a picture strip, timed, drawn and shared between copies. The
 * fixture writes small PNG strips whose first column marks the frame rows and whose other pixels
 * encode their own position, so a frame cut from the wrong place shows. Tests then call Load,
 * Start, Advance and a draw method in that order, passing tick counts by hand instead of using a
 * clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ImageFiles.h"
#include "gfx/Animation.h"

namespace {

using namespace support;

constexpr uint32_t kMarker = 0xFF00FF;
constexpr uint32_t kOther = 0x00FF00;

// Every picture pixel tells its strip position; column 0 follows the
// pattern, M for a marker row and anything else for a separator row.
uint32_t Content(int x, int y) { return static_cast<uint32_t>(x * 8 << 16 | y * 4 << 8 | 0x80); }

// Builds the pixels row by row, one row per letter of the pattern. Content steps red by 8 per
// column and green by 4 per row, so neighbours still differ after packing into 16 bits.
Rgb Strip(int width, const std::string& column) {
  Rgb pixels;
  for (int y = 0; y < static_cast<int>(column.size()); ++y) {
    pixels.push_back(column[y] == 'M' ? kMarker : kOther);
    for (int x = 1; x < width; ++x) pixels.push_back(Content(x, y));
  }
  return pixels;
}

class AnimationTest : public testing::Test {
 protected:
  bool Load(Animation& animation, int width, const std::string& column, int32_t duration) {
    // A new name for each strip, so that a test can load several without overwriting one.
    std::string name = "strip" + std::to_string(files++) + ".png";
    WritePng(folder.Host(name), width, static_cast<int>(column.size()), Strip(width, column));
    return animation.Load(folder.Device(name).c_str(), duration);
  }

  TempFolder folder;
  int files = 0;
};

// Separator rows yield no frame, however many follow one another, and a run is also closed by the
// end of the strip. In "MMMOMMOOM" the runs are rows 0 to 2, 4 to 5, and 8. The marker column is
// cut off, so frame pixel (x, y) comes from strip pixel (x + 1, start + y).
TEST_F(AnimationTest, CutsAFrameForEveryRunOfMarkerRows) {
  struct Case {
    int width;
    const char* column;
    std::vector<std::pair<int, int>> frames;  // first row and height of each
  } cases[] = {
      {17, "MMMOMMOOM", {{0, 3}, {4, 2}, {8, 1}}},
      {5, "MMMM", {{0, 4}}},
      {3, "MMOO", {{0, 2}}},
      {3, "MOOM", {{0, 1}, {3, 1}}},
      {2, "M", {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Animation animation;
    ASSERT_TRUE(Load(animation, c.width, c.column, 100));
    ASSERT_EQ(animation.frameCount, static_cast<int>(c.frames.size()));
    ASSERT_EQ(animation.frames.size(), c.frames.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      const Surface& frame = *animation.frames[f];
      auto [start, rows] = c.frames[f];
      EXPECT_EQ(frame.width, c.width - 1);
      EXPECT_EQ(frame.height, rows);
      EXPECT_FALSE(frame.hasColorKey);
      for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
          ASSERT_EQ(frame.GetPixel(x, y), Packed(Content(x + 1, start + y)))
              << "frame " << f << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(AnimationTest, AMissingStripGivesNoFramesAndDrawsNothing) {
  Animation animation;
  // Loads a good strip first, so that the failed load has old frames to drop.
  ASSERT_TRUE(Load(animation, 3, "MOM", 100));
  EXPECT_FALSE(animation.Load(folder.Device("missing.png").c_str(), 100));
  EXPECT_EQ(animation.frameCount, 0);
  EXPECT_TRUE(animation.frames.empty());
  animation.Start(0, -1);
  animation.Advance(500);
  Surface target;
  target.Create(4, 4);
  animation.Draw(target, 0, 0);
  animation.DrawCentered(target, 2, 2);
  for (int i = 0; i < target.pixelCount; ++i) EXPECT_EQ(target.pixels[i], 0);
}

// Three frames of 100 ms make a cycle of 300. At tick 1310, 310 ms have passed, 10 into the second
// cycle: frame 0 again and one loop fewer. A negative loop count stays as it is and does not
// finish.
TEST_F(AnimationTest, FollowsTheClockAndCountsWraps) {
  struct Step {
    uint32_t tick;
    int32_t frame;
    int32_t loopsLeft;
  };
  const Step twoLoops[] = {{1000, 0, 2}, {1150, 1, 2}, {1250, 2, 2},
                           {1310, 0, 1}, {1510, 2, 1}, {1610, 0, 0}};
  Animation animation;
  ASSERT_TRUE(Load(animation, 2, "MOMOM", 100));
  for (int32_t loops : {2, -1}) {
    SCOPED_TRACE(loops);
    animation.Start(1000, loops);
    for (const Step& step : twoLoops) {
      animation.Advance(step.tick);
      EXPECT_EQ(animation.currentFrame, step.frame) << "at " << step.tick;
      EXPECT_EQ(animation.loopsLeft, loops < 0 ? loops : step.loopsLeft) << "at " << step.tick;
    }
    EXPECT_EQ(animation.IsFinished(), loops > 0);
  }

  animation.Start(1000, -1);
  animation.Advance(1150);
  animation.Advance(900);
  EXPECT_EQ(animation.currentFrame, 0) << "before the start";
  // This start lies 50 ticks before the counter wraps to 0, so tick 150 is 200 ms later, which is
  // frame 2.
  animation.Start(0xFFFFFFCEu, -1);
  animation.Advance(150);
  EXPECT_EQ(animation.currentFrame, 2) << "across the wrap of the tick count";

  // A call a whole cycle late lands on a higher frame and sees no wrap.
  Animation late = animation;
  late.Start(0, 1);
  late.Advance(100);
  // 400 ms is 100 into the second cycle, so frame 1 again. The frame number has not dropped since
  // the last call, and the loop is not counted.
  late.Advance(400);
  EXPECT_EQ(late.currentFrame, 1);
  EXPECT_FALSE(late.IsFinished());

  Animation still;
  // A duration of 0 leaves no cycle to divide by; the first frame stays however much time passes.
  ASSERT_TRUE(Load(still, 2, "MOM", 0));
  still.Start(0, -1);
  still.Advance(5000);
  EXPECT_EQ(still.currentFrame, 0);
}

TEST_F(AnimationTest, DrawsTheCurrentFrameUntilFinished) {
  Animation animation;
  ASSERT_TRUE(Load(animation, 17, "MMMOMMOOM", 100));
  Surface target;
  target.Create(40, 40);
  animation.Start(0, 1);
  // Half of each size, rounded down, is taken off the centre: 20 - 8 = 12 and 20 - 1 = 19. The
  // last pixel is then (27, 21), and the pixels just left and above stay black.
  animation.DrawCentered(target, 20, 20);  // 16 x 3: from (12, 19)
  EXPECT_EQ(target.GetPixel(12, 19), animation.frames[0]->GetPixel(0, 0));
  EXPECT_EQ(target.GetPixel(27, 21), animation.frames[0]->GetPixel(15, 2));
  EXPECT_EQ(target.GetPixel(11, 19), 0);
  EXPECT_EQ(target.GetPixel(12, 18), 0);

  // 250 ms is the third frame, a single row high, so row 1 of the target stays empty.
  animation.Advance(250);
  animation.Draw(target, 0, 0);
  EXPECT_EQ(target.GetPixel(0, 0), animation.frames[2]->GetPixel(0, 0));
  EXPECT_EQ(target.GetPixel(0, 1), 0);

  target.Fill(0);
  // 300 ms completes the only loop. The target was cleared before, so anything drawn from here on
  // would show.
  animation.Advance(300);
  ASSERT_TRUE(animation.IsFinished());
  animation.Draw(target, 0, 0);
  animation.DrawCentered(target, 20, 20);
  for (int i = 0; i < target.pixelCount; ++i) ASSERT_EQ(target.pixels[i], 0);
}

TEST_F(AnimationTest, CopiesShareTheFramesButNotTheClock) {
  // On the heap, so that the original can be deleted while its copy lives on.
  Animation* a = new Animation();
  ASSERT_TRUE(Load(*a, 3, "MOMOM", 70));
  a->Start(0, -1);
  a->Advance(150);
  ASSERT_EQ(a->currentFrame, 2);

  // The copy takes over the frames and their duration but starts at frame 0, not at the original's
  // frame 2.
  Animation b = *a;
  EXPECT_EQ(b.currentFrame, 0);
  EXPECT_EQ(b.frameDuration, 70);
  EXPECT_EQ(b.frameCount, 3);
  EXPECT_EQ(b.frames, a->frames);
  EXPECT_EQ(*b.shareCount, 2);

  // Set through one copy and seen through the other, since both point to the same surfaces.
  b.SetColorKey(0xF81F);
  EXPECT_TRUE(a->frames[1]->hasColorKey);
  EXPECT_EQ(a->frames[1]->colorKey, 0xF81F);

  delete a;
  EXPECT_EQ(*b.shareCount, 1);
  // Assigning to itself must not give up the last share, or the frames would be freed while still
  // in use.
  b.Assign(b);
  EXPECT_EQ(*b.shareCount, 1);
  b.Start(0, -1);
  Surface target;
  target.Create(2, 1);
  b.Draw(target, 0, 0);  // frames freed too early would show under ASan
  EXPECT_EQ(target.GetPixel(0, 0), Packed(Content(1, 0)));

  Animation empty;
  // Taking over an animation without frames leaves no count to share, hence the null pointer.
  b = empty;
  EXPECT_EQ(b.frameCount, 0);
  EXPECT_EQ(b.shareCount, nullptr);
}

}  // namespace
