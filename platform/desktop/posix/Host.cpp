// Linux: Xlib and ALSA, which SDL loads itself, reached through the
// libraries it loaded.
#include "../Host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/process.h"

namespace platform::desktop {

namespace {

// The handler's line is made beforehand: all it may do is write it.
std::string lostDisplayLine;

int EndOnLostDisplay(void*) {
  process::WriteLine(lostDisplayLine);
  _exit(1);
}

void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool DisplayToConnectTo() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// When the X server goes away under the game, Xlib's answer is exit(), whose
// teardown then waits on the dead connection for ever, at full speed. Ending
// at once is all that is left to do.
void EndAtOnceWhenTheDisplayIsLost() {
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
  lostDisplayLine = process::Line("lost the display: the game ends");
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setHandler) setHandler(EndOnLostDisplay);
  dlclose(xlib);
}

// Without a sound card ALSA writes its complaints to stderr itself; a player
// only needs to know the game is silent, and it simply is.
void QuietenSoundLibrary() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(Silent);
  // Kept loaded, or the handler would go with it.
}

}  // namespace platform::desktop
