#include "app/Display.h"

#include <cstring>

#include "app/Log.h"

namespace {

void LogProperties(const GXDisplayProperties& properties) {
  Log("Display properties:\n");
  Log("Screen Width:");
  LogNumber(static_cast<int32_t>(properties.cxWidth));
  Log("\nScreen Height: ");
  LogNumber(static_cast<int32_t>(properties.cyHeight));
  Log("\nBPP: ");
  LogNumber(properties.cBPP);
  Log("\nFormat: ");
  LogNumber(static_cast<int32_t>(properties.ffFormat));
  Log("\n");
  Log(GXIsDisplayDRAMBuffer() ? "Nonstandard display\n" : "Standard display\n");
}

}  // namespace

Display::Display(HWND window) : properties(), frameBuffer(nullptr), frame() {
  Log("Opening display...\n");
  if (!GXOpenDisplay(window, GX_FULLSCREEN)) {
    // The game runs on without a picture; the frame stays empty.
    Log("Error");
    LogNumber(static_cast<int32_t>(GetLastError()));
    return;
  }
  properties = GXGetDisplayProperties();
  LogProperties(properties);
  frame.Create(static_cast<int32_t>(properties.cxWidth), static_cast<int32_t>(properties.cyHeight));
}

// The display closes even if it never opened; the frame goes with the object.
Display::~Display() { GXCloseDisplay(); }

bool Display::BeginDraw() {
  frameBuffer = static_cast<uint16_t*>(GXBeginDraw());
  return frameBuffer != nullptr;
}

// The display memory is taken to be rows of cxWidth pixels without gaps, so
// the whole frame goes over in one block.
void Display::EndDraw() {
  if (frame.pixelCount > 0) {
    std::memcpy(frameBuffer, frame.pixels, static_cast<size_t>(frame.pixelCount) * sizeof(uint16_t));
  }
  GXEndDraw();
}
