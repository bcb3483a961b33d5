// The page's input in device terms: CSS pixels through the display's pixel
// ratio to device pixels, the handheld's keys, and the foreground.
#include <gtest/gtest.h>

#include "PageInput.h"
#include "platform/core.h"

namespace platform::web {
namespace {

InputEvent None() { return InputEvent{InputEvent::Quit}; }

PageEvent Pointer(PageEvent::Kind kind, double x, double y) { return PageEvent{kind, x, y, "", false}; }

PageEvent Key(PageEvent::Kind kind, const char* code, bool modified = false) {
  return PageEvent{kind, 0, 0, code, modified};
}

TEST(PageInput, FitsTheScreenInDisplayPixelsAtAWholeScale) {
  struct Case {
    double width, height, ratio;
    int scale, left, top;
  } cases[] = {
      {390, 844, 3, 4, 105, 626},    // a phone held upright: 1170 x 2532 display pixels
      {1280, 720, 1, 2, 400, 40},    // a desktop window
      {1280, 720, 2, 4, 800, 80},    // the same on a high-density screen
      {360, 640, 1.5, 2, 30, 160},   // 540 x 960: fractional ratio
      {200, 200, 1, 1, -20, -60},    // smaller than the screen: 1x, cut off
      {480, 640, 0, 2, 0, 0},        // no ratio known: taken as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.ratio);
    PageInput input;
    input.Layout(c.width, c.height, c.ratio);
    EXPECT_EQ(input.Screen().scale, c.scale);
    EXPECT_EQ(input.Screen().left, c.left);
    EXPECT_EQ(input.Screen().top, c.top);
  }
}

TEST(PageInput, PointerPositionsAreDevicePixelsAndTheLetterboxIsOffTheScreen) {
  // 1280 x 720 CSS at ratio 2: scale 4, the screen at (800, 80) display
  // pixels, that is (400, 40) CSS pixels, each device pixel 2 CSS pixels.
  PageInput input;
  input.Layout(1280, 720, 2);
  struct Case {
    double x, y;
    bool counts;
    int deviceX, deviceY;
  } cases[] = {
      {400, 40, true, 0, 0},
      {401.9, 41.9, true, 0, 0},     // still the first device pixel
      {402, 42, true, 1, 1},
      {879.9, 679.9, true, 239, 319},
      {399.9, 40, false, 0, 0},      // the bar left of the screen
      {400, 680, false, 0, 0},       // just below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    InputEvent event = None();
    ASSERT_EQ(input.Translate(Pointer(PageEvent::PointerDown, c.x, c.y), event), c.counts);
    if (!c.counts) continue;
    EXPECT_EQ(event.kind, InputEvent::StylusDown);
    EXPECT_EQ(event.x, c.deviceX);
    EXPECT_EQ(event.y, c.deviceY);
    ASSERT_TRUE(input.Translate(Pointer(PageEvent::PointerUp, c.x, c.y), event));
  }
}

TEST(PageInput, APressOnTheScreenGetsItsMovesAndReleaseWhereverTheyGo) {
  PageInput input;
  input.Layout(240, 320, 1);
  InputEvent event = None();
  EXPECT_FALSE(input.Translate(Pointer(PageEvent::PointerMove, 10, 10), event));
  ASSERT_TRUE(input.Translate(Pointer(PageEvent::PointerDown, 10, 10), event));
  // Captured, the pointer leaves the page: clamped to the screen's edge.
  ASSERT_TRUE(input.Translate(Pointer(PageEvent::PointerMove, -50, 400), event));
  EXPECT_EQ(event.kind, InputEvent::StylusMove);
  EXPECT_EQ(event.x, 0);
  EXPECT_EQ(event.y, 319);
  ASSERT_TRUE(input.Translate(Pointer(PageEvent::PointerUp, 900, -3), event));
  EXPECT_EQ(event.kind, InputEvent::StylusUp);
  EXPECT_EQ(event.x, 239);
  EXPECT_EQ(event.y, 0);
  EXPECT_FALSE(input.Translate(Pointer(PageEvent::PointerUp, 10, 10), event));
  EXPECT_FALSE(input.Translate(Pointer(PageEvent::PointerMove, 10, 10), event));
}

TEST(HandheldKey, TheHandheldsKeysHaveTheirCodesAndOthersNone) {
  struct Case {
    const char* code;
    unsigned key;
  } cases[] = {
      {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP},     {"ArrowRight", VK_RIGHT},
      {"ArrowDown", VK_DOWN}, {"Enter", VK_RETURN},   {"NumpadEnter", VK_RETURN},
      {"F1", VK_F1},          {"F4", VK_F4},          {"Escape", VK_ESCAPE},
      {"F5", 0},              {"KeyA", 0},            {"Digit1", 0},
      {"Space", 0},           {"ShiftLeft", 0},       {"Tab", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(HandheldKey(c.code), c.key);
  }
}

TEST(PageInput, KeysWithBrowserModifiersAndUnseenReleasesStayOut) {
  PageInput input;
  InputEvent event = None();
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyDown, "ArrowLeft", true), event));
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyUp, "ArrowLeft"), event));
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyUp, "Enter"), event));  // pressed elsewhere
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyDown, "KeyQ"), event));
  ASSERT_TRUE(input.Translate(Key(PageEvent::KeyDown, "Escape"), event));
  EXPECT_EQ(event.kind, InputEvent::KeyDown);
  EXPECT_EQ(event.key, unsigned{VK_ESCAPE});
  ASSERT_TRUE(input.Translate(Key(PageEvent::KeyUp, "Escape"), event));
  EXPECT_EQ(event.kind, InputEvent::KeyUp);
  EXPECT_EQ(event.key, unsigned{VK_ESCAPE});
}

TEST(PageInput, EachChangeOfForegroundReachesTheGameOnce) {
  // Hiding a page blurs it as well; showing it may come before the focus.
  struct Step {
    PageEvent::Kind page;
    bool reaches;
    InputEvent::Kind kind;
  } steps[] = {
      {PageEvent::Foreground, false, InputEvent::Quit},  // it starts in front
      {PageEvent::Background, true, InputEvent::FocusLost},
      {PageEvent::Background, false, InputEvent::Quit},
      {PageEvent::Foreground, true, InputEvent::FocusGained},
      {PageEvent::Foreground, false, InputEvent::Quit},
  };
  PageInput input;
  int row = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(row++);
    InputEvent event = None();
    EXPECT_EQ(input.Translate(PageEvent{step.page, 0, 0, "", false}, event), step.reaches);
    EXPECT_EQ(event.kind, step.kind);
  }
}

}  // namespace
}  // namespace platform::web
