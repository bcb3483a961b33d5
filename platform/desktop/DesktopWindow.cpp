#include "DesktopWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "Host.h"
#include "platform/process.h"
#include "platform/rgb565.h"

namespace platform::desktop {

namespace {

constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB565;

constexpr char kAppName[] = "skyfall";
constexpr char kNoDisplay[] = "no display: set DISPLAY or run under xvfb-run";

// With no display at all SDL falls back to drivers that show nothing. A
// window nobody can see is no window, unless such a driver was asked for by
// name (as tests do).
bool ShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
    return false;
  }
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !wanted || !std::strstr(wanted, driver);
}

// The generated icon beside the executable, for task bars and window
// switchers; without it (or without a folder to find it in, rather than
// whatever "icon.png" the working folder holds) the window just has none.
void SetIcon(SDL_Window* window) {
  const std::string folder = process::FolderOf(process::ExecutablePath());
  if (folder.empty()) return;
  SDL_Surface* icon = IMG_Load((folder + "icon.png").c_str());
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

DesktopWindow::~DesktopWindow() {
  if (frame) SDL_FreeSurface(frame);
  if (window) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result DesktopWindow::Fail(const char* what) {
  const char* detail = SDL_GetError();
  return Result::Failure(*detail ? std::string(what) + " (" + detail + ")" : what);
}

Result DesktopWindow::Open(const char* title, int screenWidth, int screenHeight) {
  // The window's class (X11) and app id (Wayland): what the desktop entry's
  // StartupWMClass names, so docks group the window under its launcher.
  SDL_SetHint(SDL_HINT_APP_NAME, kAppName);
  // This SDL reads the class from the environment only.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppName, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppName, 0);
  // The window system's own shared-memory picture, not one SDL would build
  // on OpenGL: for one small picture a refresh a GL context costs memory and
  // threads, and on a CPU-rendered GL (a VM, a remote desktop, Xvfb) far
  // more time than the copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Nothing to connect to: asking anyway only makes the display libraries
  // complain on stderr in their own words.
  if (!DisplayToConnectTo() && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    return Fail(kNoDisplay);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(kNoDisplay);
  videoStarted = true;
  if (ShowsNothing()) {
    SDL_ClearError();
    return Fail(kNoDisplay);
  }
  EndAtOnceWhenTheDisplayIsLost();
  width = screenWidth;
  height = screenHeight;
  SDL_Rect desktop{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &desktop);
  int scale = ChooseScale(desktop.w, desktop.h, width, height);
  // Hidden until it has its icon, so the window a task bar (or a test) first
  // sees is already the whole one.
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                            height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) return Fail(kNoDisplay);
  SetIcon(window);
  SDL_SetWindowMinimumSize(window, width, height);
  SDL_ShowWindow(window);
  // The game takes keys, never text: an input method must not swallow them.
  SDL_StopTextInput();
  // Black until the game's first frame arrives.
  shown = std::make_unique<port::ShownFrame>(width, height);
  frame = SDL_CreateRGBSurfaceWithFormatFrom(shown->Pixels(), width, height, 16,
                                             width * static_cast<int>(sizeof(uint16_t)),
                                             kFrameFormat);
  if (!frame) return Fail("no picture for the device screen");
  Render({Whole()});
  return {};
}

// Asked anew each time: the window may have moved to another display. 0 when
// unknown.
int DesktopWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopWindow::ToggleFullscreen() {
  if (!frame) return;
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::Raise() {
  if (!frame) return;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

bool DesktopWindow::Present(const uint16_t* pixels, int frameWidth, int frameHeight) {
  // The frame surface holds exactly one device screen; anything else would
  // be read past its end.
  if (!frame || frameWidth != width || frameHeight != height) return false;
  const std::vector<FrameRect> changed = shown->Take(pixels);
  if (changed.empty()) return false;
  Render(changed);
  return true;
}

void DesktopWindow::Redraw() {
  if (frame) Render({Whole()});
}

// The window's pixels are coarse: a display's pixel ratio is SDL's to hide.
Letterbox DesktopWindow::Place(int windowWidth, int windowHeight) const {
  return Letterbox::Place(windowWidth, windowHeight, width, height, 1);
}

// The window surface has the window's own pixels, so mouse coordinates are
// already the picture's.
Pointer DesktopWindow::Locate(int windowX, int windowY) const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  return {Place(windowWidth, windowHeight), windowX, windowY};
}

// Straight into the window's own pixels: no renderer, no GL, no threads. On
// a 32-bit window (every X11 and Wayland desktop) each frame row is turned
// into one window row through a colour table and copied down for the other
// rows of its block; any other window takes SDL's scaled blit. Only the
// given parts of the frame are drawn and sent; the letterbox is painted with
// the whole picture alone (after a resize the surface is new).
void DesktopWindow::Render(const std::vector<FrameRect>& parts) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  const Letterbox box = Place(target->w, target->h);
  const bool whole = parts.size() == 1 && parts.front() == Whole();
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  std::vector<SDL_Rect> places;
  for (const FrameRect& part : parts) {
    SDL_Rect from{part.left, part.top, part.right - part.left, part.bottom - part.top};
    const int placeLeft = box.ColumnStart(part.left), placeTop = box.RowStart(part.top);
    SDL_Rect place{placeLeft, placeTop, box.ColumnStart(part.right) - placeLeft,
                   box.RowStart(part.bottom) - placeTop};
    if (target->format->BytesPerPixel == 4) {
      Scale32(target, box, part);
    } else {
      SDL_BlitScaled(frame, &from, target, &place);
    }
    places.push_back(place);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_UpdateWindowSurfaceRects(window, places.data(), static_cast<int>(places.size()));
  }
}

namespace {

// One frame row into one window row, each pixel `scale` times; the common
// scales are known to the compiler, so the inner loop is a few stores.
template <int kScale>
void WidenRow(Uint32* to, const uint16_t* from, int width, const Uint32* colours) {
  for (int x = 0; x < width; ++x, to += kScale) {
    const Uint32 colour = colours[from[x]];
    for (int copy = 0; copy < kScale; ++copy) to[copy] = colour;
  }
}

void WidenRow(Uint32* to, const uint16_t* from, int width, const Uint32* colours, int scale) {
  switch (scale) {
    case 1: return WidenRow<1>(to, from, width, colours);
    case 2: return WidenRow<2>(to, from, width, colours);
    case 3: return WidenRow<3>(to, from, width, colours);
    case 4: return WidenRow<4>(to, from, width, colours);
    default:
      for (int x = 0; x < width; ++x) std::fill_n(to + x * scale, scale, colours[from[x]]);
  }
}

// A filled screen's device pixels are one window pixel wider here and there.
void WidenUnevenly(Uint32* to, const uint16_t* from, const Letterbox& box,
                   const FrameRect& part, const Uint32* colours) {
  const int first = box.ColumnStart(part.left);
  for (int x = part.left; x < part.right; ++x) {
    const int start = box.ColumnStart(x) - first, end = box.ColumnStart(x + 1) - first;
    std::fill(to + start, to + end, colours[from[x - part.left]]);
  }
}

}  // namespace

void DesktopWindow::Scale32(SDL_Surface* target, const Letterbox& box, const FrameRect& part) {
  if (colourFormat != target->format->format) {
    colourFormat = target->format->format;
    colours.resize(1 << 16);
    for (uint32_t pixel = 0; pixel < colours.size(); ++pixel) {
      const Rgb888 c = Widen565(static_cast<uint16_t>(pixel));
      colours[pixel] = SDL_MapRGB(target->format, c.red, c.green, c.blue);
    }
  }
  const int columns = part.right - part.left;
  const int placeLeft = box.ColumnStart(part.left);
  const size_t rowBytes =
      static_cast<size_t>(box.ColumnStart(part.right) - placeLeft) * sizeof(Uint32);
  const size_t pitch = static_cast<size_t>(target->pitch);
  auto* left =
      static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(placeLeft) * sizeof(Uint32);
  for (int y = part.top; y < part.bottom; ++y) {
    uint8_t* row = left + static_cast<size_t>(box.RowStart(y)) * pitch;
    const uint16_t* from = shown->Pixels() + static_cast<size_t>(y) * width + part.left;
    if (box.Whole()) {
      WidenRow(reinterpret_cast<Uint32*>(row), from, columns, colours.data(), box.scale);
    } else {
      WidenUnevenly(reinterpret_cast<Uint32*>(row), from, box, part, colours.data());
    }
    const int copies = box.RowStart(y + 1) - box.RowStart(y);
    for (int copy = 1; copy < copies; ++copy) std::memcpy(row + copy * pitch, row, rowBytes);
  }
}

}  // namespace platform::desktop
