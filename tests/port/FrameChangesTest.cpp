// The parts of a frame the window draws again: runs of changed rows, as
// wide as their changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/FrameChanges.h"

namespace {

using platform::port::ChangedRects;
using platform::port::FrameRect;

// A 6 x 5 frame drawn as text: one character a pixel.
std::vector<uint16_t> Frame(const std::string& rows) {
  return std::vector<uint16_t>(rows.begin(), rows.end());
}

TEST(FrameChanges, RunsOfChangedRowsAsWideAsTheirChanges) {
  const std::vector<uint16_t> before = Frame(
      "......"
      "......"
      "......"
      "......"
      "......");
  struct Case {
    const char* name;
    std::string after;
    std::vector<FrameRect> rects;
  } const cases[] = {
      {"nothing", "..............................", {}},
      {"one pixel", "........x.....................", {{2, 1, 3, 2}}},
      {"a run widens to its widest row",
       ".......x......x..x............",
       {{1, 1, 6, 3}}},
      {"two runs", "x.....................x....x..", {{0, 0, 1, 1}, {3, 3, 5, 5}}},
      {"the corners", "x............................x", {{0, 0, 1, 1}, {5, 4, 6, 5}}},
      {"everything", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {{0, 0, 6, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint16_t> after = Frame(c.after);
    EXPECT_EQ(c.rects, ChangedRects(before.data(), after.data(), 6, 5));
  }
}

}  // namespace
