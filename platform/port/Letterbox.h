// Where the device screen sits inside a host window or page: centred, with
// black bars around it, at a whole-number scale unless that would leave
// too much of the area empty. Pure arithmetic, so it can be tested without
// a window.
#pragma once

namespace platform::port {

// The largest whole scale at which a width x height screen fits an area,
// but never below 2: a device screen at 1x is too small to play on.
int ChooseScale(int areaWidth, int areaHeight, int width, int height);

struct DevicePoint {
  int x;
  int y;
};

struct Letterbox {
  // The largest whole scale (at least 1) that fits the area, centred in it.
  static Letterbox Fit(int areaWidth, int areaHeight, int width, int height);
  // As large as fits the area at the screen's own proportions, the scale a
  // fraction, centred: for displays whose pixels are too fine to see that
  // some device pixels are one area pixel wider than others.
  static Letterbox Fill(int areaWidth, int areaHeight, int width, int height);
  // The one rule of both hosts: the whole scale that fits, unless it shows
  // much less than filling would (a 1001 x 517 window holds 1x, a small
  // island); then filled. pixelRatio: display pixels to the host's own
  // unit (CSS pixels; 1 on a desktop window).
  static Letterbox Place(int areaWidth, int areaHeight, int width, int height,
                         double pixelRatio);

  // Whether an area pixel shows a device pixel (not a bar).
  bool Contains(int x, int y) const;
  // The device pixel under an area pixel; points in the bars go to the
  // nearest edge pixel.
  DevicePoint ToDevice(int x, int y) const;
  // The first area column (row) that shows a device column (row); at
  // width (height), the first one past the screen. Whole scales step evenly.
  int ColumnStart(int deviceX) const;
  int RowStart(int deviceY) const;
  bool Whole() const { return shownWidth == width * scale && shownHeight == height * scale; }

  int scale;   // whole area pixels per device pixel (rounded down by Fill)
  int left;    // the screen's top-left corner in the area
  int top;
  int width;   // the device screen, in device pixels
  int height;
  int shownWidth;   // the screen in the area, in area pixels
  int shownHeight;
};

}  // namespace platform::port
