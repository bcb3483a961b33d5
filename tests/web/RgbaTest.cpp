// The canvas's colours are game-sim's screenshot colours.
#include <gtest/gtest.h>

#include <array>

#include "Rgba.h"

namespace platform::web {
namespace {

// Five bits widen by repeating their top three, green's six by their top two: 0x8410 holds 16, 32,
// 16, which become 132, 130, 132.
TEST(ToRgba, RepeatsEachChannelsTopBitsAndIsOpaque) {
  struct Case {
    uint16_t pixel;
    std::array<uint8_t, 4> rgba;
  } cases[] = {
      {0x0000, {0, 0, 0, 255}},       {0xFFFF, {255, 255, 255, 255}},
      {0xF800, {255, 0, 0, 255}},     {0x07E0, {0, 255, 0, 255}},
      {0x001F, {0, 0, 255, 255}},     {0x8410, {132, 130, 132, 255}},
      {0x0821, {8, 4, 8, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel);
    // Zeroed, so the alpha of 255 has to come from ToRgba.
    std::array<uint8_t, 4> rgba{};
    ToRgba(&c.pixel, 1, rgba.data());
    EXPECT_EQ(rgba, c.rgba);
  }
}

}  // namespace
}  // namespace platform::web
