#include "FrameChanges.h"

#include <algorithm>
#include <cstring>

namespace platform::port {

std::vector<FrameRect> ChangedRects(const uint16_t* before, const uint16_t* after, int width,
                                    int height) {
  std::vector<FrameRect> rects;
  bool inRun = false;
  for (int y = 0; y < height; ++y) {
    const uint16_t* was = before + static_cast<size_t>(y) * width;
    const uint16_t* is = after + static_cast<size_t>(y) * width;
    // Most rows are unchanged: one wide compare tells, before any search.
    if (std::memcmp(is, was, static_cast<size_t>(width) * sizeof(uint16_t)) == 0) {
      inRun = false;
      continue;
    }
    int left = static_cast<int>(std::mismatch(is, is + width, was).first - is);
    int right = width;
    while (is[right - 1] == was[right - 1]) --right;
    if (inRun) {
      FrameRect& run = rects.back();
      run.left = std::min(run.left, left);
      run.right = std::max(run.right, right);
      run.bottom = y + 1;
    } else {
      rects.push_back({left, y, right, y + 1});
      inRun = true;
    }
  }
  return rects;
}

}  // namespace platform::port
