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

// The frame a host shows (black at first), so that a new one is shown only
// where it differs: an unchanged frame is neither converted nor shown.
class ShownFrame {
 public:
  ShownFrame(int width, int height);

  // A new frame of the same size: the parts of it that differ from the one
  // on show, which now holds it.
  std::vector<FrameRect> Take(const uint16_t* pixels);
  const uint16_t* Pixels() const { return pixels.data(); }
  uint16_t* Pixels() { return pixels.data(); }
  int Width() const { return width; }
  int Height() const { return height; }
  FrameRect Whole() const { return {0, 0, width, height}; }

 private:
  int width;
  int height;
  std::vector<uint16_t> pixels;
};

}  // namespace platform::port
