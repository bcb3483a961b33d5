// Where the device screen sits inside the host window: a whole-number scale,
// centred, with black bars around it. Pure arithmetic, so it can be tested
// without a window.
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

  // Whether an area pixel shows a device pixel (not a bar).
  bool Contains(int x, int y) const;
  // The device pixel under an area pixel; points in the bars go to the
  // nearest edge pixel.
  DevicePoint ToDevice(int x, int y) const;

  int scale;   // whole area pixels per device pixel (rounded down by Fill)
  int left;    // the screen's top-left corner in the area
  int top;
  int width;   // the device screen, in device pixels
  int height;
  int shownWidth;   // the screen in the area, in area pixels
  int shownHeight;
};

}  // namespace platform::port
