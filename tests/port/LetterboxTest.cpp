// Scale choice and letterbox mapping of a host window or page.
#include <gtest/gtest.h>

#include "port/Letterbox.h"

namespace platform::port {
namespace {

TEST(ChooseScale, LargestWholeScaleThatFitsButAtLeastTwo) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1280, 1024, 3},  // Xvfb's usual screen: the height decides
      {1920, 1040, 3},
      {3840, 2160, 6},
      {720, 960, 3},    // exactly three screens
      {719, 960, 2},    // one pixel short
      {640, 480, 2},    // too small for 2: still 2
      {0, 0, 2},        // no usable area known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(ChooseScale(c.width, c.height, 240, 320), c.scale);
  }
}

TEST(Letterbox, CentresTheScreenAndMapsEveryPixelOfABlockToOneDevicePixel) {
  // 800 x 1000 holds the screen at 3x (720 x 960), with bars of 40 and 20.
  Letterbox box = Letterbox::Fit(800, 1000, 240, 320);
  EXPECT_EQ(box.scale, 3);
  EXPECT_EQ(box.left, 40);
  EXPECT_EQ(box.top, 20);
  struct Case {
    int x, y;
    bool inside;
    int deviceX, deviceY;
  } cases[] = {
      {40, 20, true, 0, 0},
      {42, 22, true, 0, 0},
      {43, 23, true, 1, 1},
      {40 + 300, 20 + 600, true, 100, 200},
      {759, 979, true, 239, 319},
      {39, 20, false, 0, 0},      // left bar: nearest edge
      {37, 500, false, 0, 160},   // -1 after flooring, not 0 by truncation
      {760, 980, false, 239, 319},
      {-50, -50, false, 0, 0},
      {2000, 10, false, 239, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    EXPECT_EQ(box.Contains(c.x, c.y), c.inside);
    DevicePoint point = box.ToDevice(c.x, c.y);
    EXPECT_EQ(point.x, c.deviceX);
    EXPECT_EQ(point.y, c.deviceY);
  }
}

TEST(Letterbox, AWindowSmallerThanTheScreenStillGetsScaleOne) {
  Letterbox box = Letterbox::Fit(200, 300, 240, 320);
  EXPECT_EQ(box.scale, 1);
  EXPECT_EQ(box.ToDevice(0, 0).x, 20);
}

TEST(Letterbox, AWholeScaleUnlessItLeavesTooMuchOfTheAreaEmpty) {
  struct Case {
    int width, height;
    double ratio;
    int left, top, shownWidth, shownHeight;
  } cases[] = {
      {1280, 1024, 1, 280, 32, 720, 960},  // the usual desktop window: 3x
      {720, 960, 1, 0, 0, 720, 960},       // exactly 3x
      {1280, 720, 1, 400, 40, 480, 640},   // 2x shows 89 % of the height: whole
      {700, 900, 1, 110, 130, 480, 640},   // 2x shows 71 %: still whole
      {719, 959, 1, 0, 0, 719, 958},       // a pixel short of 3x: 2x would show 67 %
      {1001, 517, 1, 307, 0, 387, 517},    // 1x would be an island of 62 %
      {400, 800, 1, 0, 133, 400, 533},     // 1x would show 60 % of the width
      {240, 320, 1, 0, 0, 240, 320},
      {200, 300, 1, -20, -10, 240, 320},   // smaller than the screen: 1x, cut off
      {1170, 2532, 3, 0, 486, 1170, 1560}, // a phone's fine pixels: 4x shows 82 %
      {750, 1334, 2, 15, 187, 720, 960},   // 3x shows 96 %: whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.ratio);
    Letterbox box = Letterbox::Place(c.width, c.height, 240, 320, c.ratio);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.top, c.top);
    EXPECT_EQ(box.shownWidth, c.shownWidth);
    EXPECT_EQ(box.shownHeight, c.shownHeight);
  }
}

TEST(Letterbox, EachDevicePixelIsDrawnWhereTheStylusFindsIt) {
  for (Letterbox box : {Letterbox::Place(1001, 517, 240, 320, 1), Letterbox::Place(800, 1000, 240, 320, 1)}) {
    SCOPED_TRACE(box.shownWidth);
    EXPECT_EQ(box.ColumnStart(0), box.left);
    EXPECT_EQ(box.ColumnStart(240), box.left + box.shownWidth);
    EXPECT_EQ(box.RowStart(320), box.top + box.shownHeight);
    for (int x = 1; x < 240; ++x) {
      ASSERT_EQ(box.ToDevice(box.ColumnStart(x), box.top).x, x);
      ASSERT_EQ(box.ToDevice(box.ColumnStart(x) - 1, box.top).x, x - 1);
    }
    for (int y = 1; y < 320; ++y) {
      ASSERT_EQ(box.ToDevice(box.left, box.RowStart(y)).y, y);
      ASSERT_EQ(box.ToDevice(box.left, box.RowStart(y) - 1).y, y - 1);
    }
  }
}

}  // namespace
}  // namespace platform::port
