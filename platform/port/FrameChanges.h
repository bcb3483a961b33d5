// What changed between two frames, as the few rectangles a window needs to
// redraw: each run of changed rows, as wide as its changes reach. In play
// the sky moves here and there, and a still screen changes nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::port {

// Frame pixels left <= x < right, top <= y < bottom.
struct FrameRect {
  int left, top, right, bottom;
  bool operator==(const FrameRect& other) const {
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
  }
};

// The runs of rows that differ between two width x height frames, top down.
std::vector<FrameRect> ChangedRects(const uint16_t* before, const uint16_t* after, int width,
                                    int height);

}  // namespace platform::port
