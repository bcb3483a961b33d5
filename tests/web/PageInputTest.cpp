// The page's input in device terms: CSS pixels through the display's pixel
// ratio to device pixels, the keys, and the foreground.
#include <gtest/gtest.h>

#include <vector>

#include "PageInput.h"
#include "platform/core.h"

namespace platform::web {
namespace {

InputEvent None() { return InputEvent{InputEvent::Quit}; }

PageEvent Pointer(PageEvent::Kind kind, double x, double y) { return PageEvent{kind, x, y, "", false}; }

PageEvent Key(PageEvent::Kind kind, const char* code, bool modified = false) {
  return PageEvent{kind, 0, 0, code, modified};
}

TEST(PageInput, FitsTheScreenAtAWholeScaleOrFillsAPageOfFinePixels) {
  struct Case {
    double width, height, ratio;
    int left, top, shownWidth, shownHeight;
  } cases[] = {
      // A phone held upright, 1170 x 2532 display pixels: 4x would show 960
      // of its width, so the screen fills it.
      {390, 844, 3, 0, 486, 1170, 1560},
      {412, 915, 2.625, 0, 480, 1081, 1441},  // another phone
      {375, 667, 2, 15, 187, 720, 960},       // 3x fills 96 % of 750: whole
      {1280, 720, 1, 400, 40, 480, 640},      // a desktop window: whole, always
      {1280, 720, 2, 740, 0, 1080, 1440},     // the same on a high-density screen
      {360, 640, 1.5, 30, 160, 480, 640},     // 540 x 960: fractional ratio, whole
      {200, 200, 1, -20, -60, 240, 320},      // smaller than the screen: 1x, cut off
      {480, 640, 0, 0, 0, 480, 640},          // no ratio known: taken as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.ratio);
    PageInput input(port::KeyMap::Player);
    input.Layout(c.width, c.height, c.ratio);
    EXPECT_EQ(input.Box().left, c.left);
    EXPECT_EQ(input.Box().top, c.top);
    EXPECT_EQ(input.Box().shownWidth, c.shownWidth);
    EXPECT_EQ(input.Box().shownHeight, c.shownHeight);
  }
}

TEST(PageInput, PointerPositionsAreDevicePixelsAndTheLetterboxIsOffTheScreen) {
  struct Case {
    double x, y;
    bool counts;
    int deviceX, deviceY;
  };
  struct Layout {
    const char* what;
    double width, height, ratio;
    std::vector<Case> cases;
  } const layouts[] = {
      // Scale 2, the screen at (400, 40), each device pixel 2 CSS pixels.
      {"whole", 1280, 720, 1,
       {{400, 40, true, 0, 0},
        {401.9, 41.9, true, 0, 0},  // still the first device pixel
        {402, 42, true, 1, 1},
        {879.9, 679.9, true, 239, 319},
        {399.9, 40, false, 0, 0},  // the bar left of the screen
        {400, 680, false, 0, 0}}},  // just below it
      // The phone's width filled: the screen from (0, 162) CSS pixels, each
      // device pixel 1.625 of them.
      {"filled", 390, 844, 3,
       {{0, 162, true, 0, 0},
        {1.6, 163.6, true, 0, 0},
        {1.7, 163.7, true, 1, 1},
        {389.9, 681.9, true, 239, 319},
        {100, 161.9, false, 0, 0},
        {100, 682, false, 0, 0}}},
  };
  for (const Layout& layout : layouts) {
    PageInput input(port::KeyMap::Player);
    input.Layout(layout.width, layout.height, layout.ratio);
    for (const Case& c : layout.cases) {
      SCOPED_TRACE(testing::Message() << layout.what << ": " << c.x << ", " << c.y);
      InputEvent event = None();
      ASSERT_EQ(input.Translate(Pointer(PageEvent::PointerDown, c.x, c.y), event), c.counts);
      if (!c.counts) continue;
      EXPECT_EQ(event.kind, InputEvent::StylusDown);
      EXPECT_EQ(event.x, c.deviceX);
      EXPECT_EQ(event.y, c.deviceY);
      ASSERT_TRUE(input.Translate(Pointer(PageEvent::PointerUp, c.x, c.y), event));
    }
  }
}

TEST(PageInput, APressOnTheScreenGetsItsMovesAndReleaseWhereverTheyGo) {
  PageInput input(port::KeyMap::Player);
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

// By default no key a player touches by habit reaches the game: Escape
// pauses, as the page going to the background and coming back, at every
// press: the page cannot tell a repeat, and a release it never heard (a
// browser leaving fullscreen keeps it) must not cost the next pause.
TEST(PageInput, OnlyEscapeReachesTheGameAndItPauses) {
  PageInput input(port::KeyMap::Player);
  InputEvent event = None();
  for (const char* code : {"ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", "Enter",
                           "NumpadEnter", "F1", "F2", "F3", "F4", "KeyQ", "Space"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(input.Translate(Key(PageEvent::KeyDown, code), event));
    EXPECT_FALSE(input.Translate(Key(PageEvent::KeyUp, code), event));
    EXPECT_FALSE(input.Next(event));
  }
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyDown, "Escape", true), event));
  EXPECT_FALSE(input.Next(event));
  ASSERT_TRUE(input.Translate(Key(PageEvent::KeyDown, "Escape"), event));
  EXPECT_EQ(event.kind, InputEvent::FocusLost);
  ASSERT_TRUE(input.Next(event));
  EXPECT_EQ(event.kind, InputEvent::FocusGained);
  EXPECT_FALSE(input.Next(event));
  ASSERT_TRUE(input.Translate(Key(PageEvent::KeyDown, "Escape"), event)) << "its release unheard";
  EXPECT_EQ(event.kind, InputEvent::FocusLost);
  ASSERT_TRUE(input.Next(event));
  EXPECT_EQ(event.kind, InputEvent::FocusGained);
  EXPECT_FALSE(input.Translate(Key(PageEvent::KeyUp, "Escape"), event));
  EXPECT_FALSE(input.Next(event));
}

TEST(PageInput, TheHandheldsKeysLessBrowserModifiersAndUnseenReleases) {
  PageInput input(port::KeyMap::Device);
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
  EXPECT_FALSE(input.Next(event)) << "with the handheld's keys Escape is its leave key";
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
  PageInput input(port::KeyMap::Player);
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
