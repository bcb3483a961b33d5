// On Windows a program started in the user's session always has the desktop
// to open its window on, the window system does not go away under it as an
// X server can, and the sound drivers SDL uses write nothing to stderr.
#include "../Host.h"

namespace platform::desktop {

bool DisplayToConnectTo() { return true; }

void EndAtOnceWhenTheDisplayIsLost() {}

void QuietenSoundLibrary() {}

}  // namespace platform::desktop
