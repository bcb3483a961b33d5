#include "DesktopWindow.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <unistd.h>

namespace platform::desktop {

namespace {

// The frame comes as RGB565 and is converted once, on upload, to the usual
// 32-bit format of desktop windows: SDL's software renderer only scales
// quickly between equal formats, and every GPU takes this one as it is.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB565;

constexpr char kNoDisplay[] = "no display: set DISPLAY or run under xvfb-run";

// OpenGL done on the CPU (Mesa's llvmpipe and friends, as under Xvfb) costs
// many times what SDL's own software renderer does for this one scaled copy.
bool RunsOnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const GLubyte* (*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") ||
         std::strstr(text, "Software");
}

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

// When the X server goes away under the game, Xlib's answer is exit(), whose
// teardown then waits on the dead connection for ever, at full speed. Ending
// at once is all that is left to do. SDL loads Xlib itself, so the handler
// is set through the library SDL loaded.
int EndOnLostDisplay(void*) {
  const char message[] = "lost the display: the game ends\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

void EndAtOnceWhenTheDisplayIsLost() {
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setHandler) setHandler(EndOnLostDisplay);
  dlclose(xlib);
}

// The GPU with vsync when there is one; SDL's software renderer, drawing
// straight into the window, when there is not.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer && !RunsOnSoftwareGl(renderer)) return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

DesktopWindow::~DesktopWindow() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Fail(const char* what) {
  const char* detail = SDL_GetError();
  error = *detail ? std::string(what) + " (" + detail + ")" : what;
  return false;
}

bool DesktopWindow::Open(const char* title, int screenWidth, int screenHeight) {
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
  // No icon is set: the program's icon belongs to its desktop entry.
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                            height * scale, SDL_WINDOW_RESIZABLE);
  if (!window) return Fail(kNoDisplay);
  SDL_SetWindowMinimumSize(window, width, height);
  // The game takes keys, never text: an input method must not swallow them.
  SDL_StopTextInput();
  renderer = CreateRenderer(window);
  if (!renderer) return Fail("no renderer for the window");
  texture = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) return Fail("no texture for the device screen");
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_DisplayMode mode{};
  SDL_GetWindowDisplayMode(window, &mode);
  pacer = FramePacer(mode.refresh_rate);
  // Black until the game's first frame arrives.
  Upload(std::vector<uint16_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0).data());
  Render();
  return true;
}

void DesktopWindow::Raise() {
  if (!texture) return;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

void DesktopWindow::Present(const uint16_t* pixels, int frameWidth, int frameHeight) {
  // The texture holds exactly one device screen; anything else would be
  // read past its end.
  if (!texture || frameWidth != width || frameHeight != height) return;
  Upload(pixels);
  Render();
  pacer.Wait();
}

void DesktopWindow::Redraw() {
  if (texture) Render();
}

Pointer DesktopWindow::Locate(int windowX, int windowY) const {
  SDL_Point output = OutputSize();
  Letterbox screen = Letterbox::Fit(output.x, output.y, width, height);
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return {screen, windowX, windowY};
  // Mouse events come in window coordinates, which differ from the
  // renderer's pixels on high-density screens.
  return {screen, windowX * output.x / windowWidth, windowY * output.y / windowHeight};
}

SDL_Point DesktopWindow::OutputSize() const {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
  return size;
}

void DesktopWindow::Upload(const uint16_t* pixels) {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return;
  SDL_ConvertPixels(width, height, kFrameFormat, pixels, width * static_cast<int>(sizeof(uint16_t)),
                    kTextureFormat, target, pitch);
  SDL_UnlockTexture(texture);
}

void DesktopWindow::Render() {
  SDL_Point output = OutputSize();
  Letterbox screen = Letterbox::Fit(output.x, output.y, width, height);
  SDL_Rect target{screen.left, screen.top, screen.width * screen.scale,
                  screen.height * screen.scale};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
}

}  // namespace platform::desktop
