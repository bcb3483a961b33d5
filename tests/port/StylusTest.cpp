// The stylus rules of a host window or page: a press counts on the screen
// alone, and is followed to its lift.
#include <gtest/gtest.h>

#include "port/Letterbox.h"
#include "port/Stylus.h"

namespace platform::port {
namespace {

TEST(Stylus, PressInTheBarsIsIgnoredAlongWithItsMovesAndLift) {
  Letterbox box = Letterbox::Fit(800, 1000, 240, 320);
  Stylus stylus;
  InputEvent event{InputEvent::Quit};
  EXPECT_FALSE(stylus.Press(box, 10, 500, event));
  EXPECT_FALSE(stylus.Move(box, 100, 500, event));
  EXPECT_FALSE(stylus.Release(box, 100, 500, event));
}

TEST(Stylus, APressOnTheScreenIsFollowedToItsLiftEvenOutsideIt) {
  Letterbox box = Letterbox::Fit(800, 1000, 240, 320);
  Stylus stylus;
  InputEvent event{InputEvent::Quit};
  ASSERT_TRUE(stylus.Press(box, 40 + 3 * 100, 20 + 3 * 200, event));
  EXPECT_EQ(event.kind, InputEvent::StylusDown);
  EXPECT_EQ(event.x, 100);
  EXPECT_EQ(event.y, 200);
  ASSERT_TRUE(stylus.Move(box, 790, 5, event));
  EXPECT_EQ(event.kind, InputEvent::StylusMove);
  EXPECT_EQ(event.x, 239);
  EXPECT_EQ(event.y, 0);
  ASSERT_TRUE(stylus.Release(box, 5, 999, event));
  EXPECT_EQ(event.kind, InputEvent::StylusUp);
  EXPECT_EQ(event.x, 0);
  EXPECT_EQ(event.y, 319);
  // Lifted: hovering is not a stylus move, and there is nothing more to lift.
  EXPECT_FALSE(stylus.Move(box, 400, 400, event));
  EXPECT_FALSE(stylus.Release(box, 400, 400, event));
}

}  // namespace
}  // namespace platform::port
