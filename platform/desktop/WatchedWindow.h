// A replay watched in the desktop window: the viewer's keys, taken from
// SDL's events as they arrive (the backend keeps them from the game, and
// the player from the replay), and its time bar in the window's title.
#pragma once

#include <SDL_events.h>

#include "replay/Viewer.h"

namespace platform::desktop {

class WatchedWindow {
 public:
  WatchedWindow();
  ~WatchedWindow();
  WatchedWindow(const WatchedWindow&) = delete;
  WatchedWindow& operator=(const WatchedWindow&) = delete;

  replay::Viewer& Steered() { return viewer; }

 private:
  static int Watch(void* self, SDL_Event* event);
  // The title of the window the events came from says this.
  void Show(const replay::Viewer::Status& status);

  Uint32 window = 0;  // the id of the window the events came from
  replay::Viewer viewer;
};

}  // namespace platform::desktop
