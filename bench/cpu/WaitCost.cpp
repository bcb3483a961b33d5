// What one wait for the next refresh costs a process with a window open:
// SDL's own wait for events with a timeout (what the desktop game does),
// against a poll() on the X connection's descriptor beside a look at what
// Xlib has queued (SDL's queue pumped only when that says something came),
// against a bare timer. Waits `rate` times a second for `seconds` and prints
// the process's CPU time per wait, for bench/cpu/measure.sh.
//   wait_cost sdl|x|timer SECONDS RATE
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

double CpuMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micro = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
  };
  return micro(usage.ru_utime) + micro(usage.ru_stime);
}

double Milliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool XHasInput(Display* display, int timeout) {
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, timeout) > 0;
}

void Drain() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {}
}

}  // namespace

int main(int argc, char** argv) {
  const std::string way = argc == 4 ? argv[1] : "";
  if (way != "sdl" && way != "x" && way != "timer") {
    std::fprintf(stderr, "usage: wait_cost sdl|x|timer SECONDS RATE\n");
    return 2;
  }
  const double lasts = std::atof(argv[2]) * 1000, period = 1000 / std::atof(argv[3]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                           ? SDL_CreateWindow("wait_cost", 0, 0, 720, 960, 0) : nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "wait_cost: no X11 window\n");
    return 1;
  }
  Display* display = info.info.x11.display;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, 0);
  SDL_UpdateWindowSurface(window);
  // The window is mapped and exposed before anything counts.
  for (double until = Milliseconds() + 500; Milliseconds() < until;) {
    SDL_PumpEvents();
    Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double start = Milliseconds(), cpu = CpuMicroseconds();
  long waits = 0;
  for (double next = start + period; next < start + lasts; next += period, ++waits) {
    for (double now = Milliseconds(); now < next; now = Milliseconds()) {
      const int timeout = static_cast<int>(std::ceil(next - now));
      if (way == "sdl") {
        SDL_WaitEventTimeout(nullptr, timeout);
      } else if (way == "x") {
        if (XHasInput(display, timeout)) SDL_PumpEvents();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
      }
    }
    Drain();
  }
  const double used = CpuMicroseconds() - cpu;
  std::printf("%.1f\n", used / static_cast<double>(waits));
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
