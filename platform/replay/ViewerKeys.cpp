/*
 * Turns key names into steering calls on a Viewer and puts its status into words. A key's number
 * is its index in one table: ViewerKey finds it from either naming scheme, PageViewerKeyNames
 * lists names in that same order, and Steer calls the entry's function. The code keeps no state of
 * its own; what a key changes lives in the Viewer.
 */
#include "ViewerKeys.h"

#include <cstdio>

namespace platform::replay {

namespace {

struct Key {
  const char* sdlName;
  const char* pageName;
  void (*steer)(Viewer&);
};

constexpr Key kKeys[] = {
    {"Space", "Space", [](Viewer& v) { v.TogglePause(); }},
    {",", "Comma", [](Viewer& v) { v.StepBack(); }},
    {".", "Period", [](Viewer& v) { v.StepForward(); }},
    {"1", "Digit1", [](Viewer& v) { v.SetSpeed(0); }},
    {"2", "Digit2", [](Viewer& v) { v.SetSpeed(1); }},
    {"3", "Digit3", [](Viewer& v) { v.SetSpeed(2); }},
    {"4", "Digit4", [](Viewer& v) { v.SetSpeed(3); }},
    {"Left", "ArrowLeft", [](Viewer& v) { v.SeekBy(-kSeekStepMs); }},
    {"Right", "ArrowRight", [](Viewer& v) { v.SeekBy(kSeekStepMs); }},
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
static_assert(Viewer::kSpeedCount == 4, "a number key for each speed");

// In kSpeeds' order. A fifth speed would leave a null pointer here for Describe to read; the
// assertion above stops that build.
const char* const kSpeedNames[Viewer::kSpeedCount] = {"1/4x", "1x", "2x", "8x"};

std::string Minutes(uint32_t ms) {
  // The largest time, 4294967295 ms, is 4294967 whole seconds and prints as 71582:47, so 16
  // characters suffice.
  char text[16];
  unsigned seconds = ms / 1000;
  std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

int ViewerKey(const std::string& name) {
  for (int key = 0; key < kKeyCount; ++key) {
    if (name == kKeys[key].sdlName || name == kKeys[key].pageName) return key;
  }
  return -1;
}

void Steer(Viewer& viewer, int key) {
  if (key >= 0 && key < kKeyCount) kKeys[key].steer(viewer);
}

std::string PageViewerKeyNames() {
  std::string names;
  for (const Key& key : kKeys) {
    if (!names.empty()) names += ' ';
    names += key.pageName;
  }
  return names;
}

std::string SpeedNames() {
  std::string names;
  for (const char* name : kSpeedNames) names += (names.empty() ? "" : " ") + std::string(name);
  return names;
}

std::string Describe(const Viewer::Status& status) {
  return Minutes(status.at) + " / " + Minutes(status.total) + " " + kSpeedNames[status.speed] +
         (status.paused ? " paused" : "");
}

}  // namespace platform::replay
