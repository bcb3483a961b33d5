/*
 * Compares a new frame with the stored one row by row and joins neighbouring changed rows into one
 * rectangle. ShownFrame copies just those rectangles into its buffer, which then equals the new
 * frame and serves as the base for the next comparison.
 */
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
    // The row is known to differ, so both searches stop inside it: 1 2 3 4 becoming 1 9 3 4 gives
    // left 1 and right 2.
    int left = static_cast<int>(std::mismatch(is, is + width, was).first - is);
    int right = width;
    while (is[right - 1] == was[right - 1]) --right;
    if (inRun) {
      FrameRect& run = rects.back();
      // One rectangle must cover every row of the run, so columns 3 to 5 followed by 8 to 9 become
      // 3 to 9.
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

ShownFrame::ShownFrame(int width, int height)
    : width(width), height(height),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

std::vector<FrameRect> ShownFrame::Take(const uint16_t* frame) {
  std::vector<FrameRect> changed = ChangedRects(pixels.data(), frame, width, height);
  for (const FrameRect& rect : changed) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
      std::copy(frame + row + rect.left, frame + row + rect.right,
                pixels.begin() + static_cast<std::ptrdiff_t>(row) + rect.left);
    }
  }
  return changed;
}

}  // namespace platform::port
