// From a real click to the missile on the desktop window: a press through
// XTest on a device pixel, then the window's lower sky read again and again
// until more red shows there (the missile's tip) than before the press (the
// satellite's light). Prints one figure a click, in
// milliseconds, for bench/latency/measure.sh.
//   click_latency WINDOW LEFT TOP SCALE X Y CLICKS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The band the missile rises through from the satellite, in device pixels:
// clear of the nuke button on the left and the menu button on the right.
constexpr int kBandLeft = 40, kBandTop = 200, kBandRight = 200, kBandBottom = 316;
// The satellite's light is a few red pixels; a missile's tip adds more.
constexpr int kClear = 4, kTip = 3;
constexpr auto kReadEvery = std::chrono::microseconds(300);
constexpr auto kGiveUp = std::chrono::milliseconds(500);

struct DeviceScreen {
  Window window;
  int left, top, scale;
};

// The missile's tip is the one strong red of the battle.
bool Red(unsigned long pixel) {
  const unsigned red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return red > 180 && green < 80 && blue < 80;
}

int RedPixels(Display* display, const DeviceScreen& screen) {
  const int width = (kBandRight - kBandLeft) * screen.scale;
  const int height = (kBandBottom - kBandTop) * screen.scale;
  XImage* image = XGetImage(display, screen.window, screen.left + kBandLeft * screen.scale,
                            screen.top + kBandTop * screen.scale, width, height, AllPlanes, ZPixmap);
  if (!image) return -1;
  int red = 0;
  for (int y = screen.scale / 2; y < height; y += screen.scale) {
    for (int x = screen.scale / 2; x < width; x += screen.scale) red += Red(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return red;
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: click_latency WINDOW LEFT TOP SCALE X Y CLICKS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "click_latency: no display\n");
    return 1;
  }
  const DeviceScreen screen{static_cast<Window>(std::strtoul(argv[1], nullptr, 0)), std::atoi(argv[2]),
                      std::atoi(argv[3]), std::atoi(argv[4])};
  const int x = screen.left + std::atoi(argv[5]) * screen.scale + screen.scale / 2;
  const int y = screen.top + std::atoi(argv[6]) * screen.scale + screen.scale / 2;
  for (int click = 0, clicks = std::atoi(argv[7]); click < clicks; ++click) {
    // No missile in the band before the press.
    int before = 0;
    while ((before = RedPixels(display, screen)) > kClear) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XWarpPointer(display, None, screen.window, 0, 0, 0, 0, x, y);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    const Clock::time_point pressed = Clock::now();
    double latency = -1;
    while (Clock::now() - pressed < kGiveUp) {
      if (RedPixels(display, screen) >= before + kTip) {
        latency = Milliseconds(Clock::now() - pressed);
        break;
      }
      std::this_thread::sleep_for(kReadEvery);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    if (latency < 0) {
      std::fprintf(stderr, "click_latency: no missile within %.0f ms\n", Milliseconds(kGiveUp));
    } else {
      std::printf("%.1f\n", latency);
      std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  XCloseDisplay(display);
  return 0;
}
