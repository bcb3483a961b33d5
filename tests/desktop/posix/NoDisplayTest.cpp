// An X11 or Wayland session's absence, as the Linux desktop meets it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopBackend.h"

namespace platform::desktop {
namespace {

TEST(DesktopBackend, WithoutADisplayTheWindowFailsAndSaysHowToGetOne) {
  // Without a display SDL would fall back to a driver that shows nothing.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const char* driver : {"", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_VIDEODRIVER", driver, 1);
    if (!*driver) unsetenv("SDL_VIDEODRIVER");
    DesktopBackend backend(port::KeyMap::Player);
    Result opened = backend.OpenWindow(240, 320);
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.reason.find("xvfb-run"), std::string::npos) << opened.reason;
    EXPECT_FALSE(backend.OpenDisplay());
    backend.RaiseWindow();
    std::vector<uint16_t> frame(240 * 320, 0);
    backend.Present(frame.data(), 240, 320);
  }
}

}  // namespace
}  // namespace platform::desktop
