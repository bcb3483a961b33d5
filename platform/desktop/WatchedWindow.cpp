/*
 * Plays a replay while an SDL event watch passes key presses to the viewer, whose status goes back
 * into the window's title. Nothing here creates the window: its id is learnt from passing events,
 * and until one arrives Show does nothing.
 */
#include "WatchedWindow.h"

#include <SDL_video.h>

#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/replay.h"
#include "replay/ViewerKeys.h"

namespace platform::desktop {

WatchedWindow::WatchedWindow()
    : viewer(process::Milliseconds, [this](const replay::Viewer::Status& status) { Show(status); }) {
  // Registered in the body, once viewer exists, because Watch may steer it from the first event
  // on.
  SDL_AddEventWatch(&WatchedWindow::Watch, this);
}

WatchedWindow::~WatchedWindow() { SDL_DelEventWatch(&WatchedWindow::Watch, this); }

void WatchedWindow::Show(const replay::Viewer::Status& status) {
  SDL_Window* shown = window ? SDL_GetWindowFromID(window) : nullptr;
  if (shown) SDL_SetWindowTitle(shown, ("Skyfall replay " + replay::Describe(status)).c_str());
}

int WatchedWindow::Watch(void* self, SDL_Event* event) {
  auto& watched = *static_cast<WatchedWindow*>(self);
  if (event->type == SDL_WINDOWEVENT) watched.window = event->window.windowID;
  if (event->type == SDL_KEYDOWN && !(event->key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
    watched.window = event->key.windowID;
    replay::Steer(watched.viewer, replay::ViewerKey(SDL_GetKeyName(event->key.keysym.sym)));
  }
  return 0;
}

int WatchReplay(const std::string& file, std::ostream& out, std::ostream& err,
                const std::function<int()>& game) {
  // Must live until PlayReplay returns, which is given a pointer to its viewer; its destructor
  // then removes the event watch.
  WatchedWindow window;
  replay::PlayOptions watching;
  watching.viewer = &window.Steered();
  // The viewer reads the handheld's keys: Escape is its stop.
  return replay::PlayReplay(file, MakeBackend(port::KeyMap::Device), watching, out, err, game);
}

}  // namespace platform::desktop
