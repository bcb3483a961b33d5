// The viewer's keys, the same on every host: Space pauses, comma and period
// step back and on a frame, 1-4 choose the speed, the left and right arrows
// seek 5 s. Named as SDL names a key (SDL_GetKeyName) or as a page's
// KeyboardEvent.code does.
#pragma once

#include <string>

#include "Viewer.h"

namespace platform::replay {

constexpr int kSeekStepMs = 5000;

// The key's number, or -1 when it is none of the viewer's.
int ViewerKey(const std::string& name);
// Does what the key with this number does; other numbers do nothing.
void Steer(Viewer& viewer, int key);

// The page's names of the keys, in their numbers' order, separated by spaces.
std::string PageViewerKeyNames();
// The speeds' names, in kSpeeds' order, separated by spaces: "1/4x 1x 2x 8x".
std::string SpeedNames();

// "1:05 / 10:00 2x", "paused" added while paused: what a time bar says.
std::string Describe(const Viewer::Status& status);

}  // namespace platform::replay
