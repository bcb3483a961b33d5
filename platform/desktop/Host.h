// What the desktop backend does about the host's own libraries under SDL,
// which differ by system: posix/ (Linux: Xlib, ALSA) or windows/, the one
// the build chooses.
#pragma once

namespace platform::desktop {

// Whether there is a display to open a window on: asking SDL when there is
// none only makes the display libraries complain on stderr.
bool DisplayToConnectTo();
// Once the video driver is up: a display that goes away under the game ends
// it at once, with a line, rather than in a teardown that never finishes.
void EndAtOnceWhenTheDisplayIsLost();
// Before sound starts: the sound library says nothing on stderr of its own;
// the backend says whether the game is silent.
void QuietenSoundLibrary();

}  // namespace platform::desktop
