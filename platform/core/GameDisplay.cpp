// The game display library: one full-screen 240 x 320 RGB565 display memory.
#include "DeviceState.h"

using namespace platform::core;
using platform::kScreenHeight;
using platform::kScreenWidth;

// Only the window held in device.gameWindow can open the display. Any other window gets 0 with
// lastError untouched, while a backend that refuses also sets kErrorNoDisplay.
int GXOpenDisplay(HWND window, DWORD flags) {
  TraceCall("GXOpenDisplay", window, flags);
  State& device = Device();
  if (!window || window != device.gameWindow) return 0;
  if (!CurrentBackend().OpenDisplay()) {
    device.lastError = platform::kErrorNoDisplay;
    return 0;
  }
  device.display.open = true;
  return 1;
}

GXDisplayProperties GXGetDisplayProperties() {
  TraceCall("GXGetDisplayProperties");
  GXDisplayProperties properties{};
  properties.cxWidth = kScreenWidth;
  properties.cyHeight = kScreenHeight;
  properties.cbxPitch = sizeof(uint16_t);
  // Pitches are in bytes: 2 to the next pixel, 240 * 2 = 480 to the next row.
  properties.cbyPitch = kScreenWidth * sizeof(uint16_t);
  properties.cBPP = 16;
  properties.ffFormat = kfDirect | kfDirect565;
  return properties;
}

BOOL GXIsDisplayDRAMBuffer() {
  TraceCall("GXIsDisplayDRAMBuffer");
  return FALSE;
}

// On null, drawing is not set, so a GXEndDraw that follows a failed begin presents nothing and
// returns 0.
void* GXBeginDraw() {
  TraceCall("GXBeginDraw");
  State& device = Device();
  if (!device.display.open || !CurrentBackend().BeginFrame()) return nullptr;
  device.drawing = true;
  return device.displayMemory.data();
}

int GXEndDraw() {
  TraceCall("GXEndDraw");
  State& device = Device();
  if (!device.drawing) return 0;
  // Cleared so that a second GXEndDraw without a new begin neither presents nor counts a frame.
  device.drawing = false;
  CurrentBackend().Present(device.displayMemory.data(), kScreenWidth, kScreenHeight);
  ++device.display.framesShown;
  return 1;
}

int GXCloseDisplay() {
  TraceCall("GXCloseDisplay");
  State& device = Device();
  ++device.display.closeCalls;
  bool wasOpen = device.display.open;
  device.display.open = false;
  // Closing in mid-frame drops that frame: a later GXEndDraw returns 0.
  device.drawing = false;
  return wasOpen ? 1 : 0;
}

int GXOpenInput() {
  TraceCall("GXOpenInput");
  Device().display.inputOpen = true;
  return 1;
}

// Only the flag changes; GXBeginDraw tests open, not suspended.
int GXSuspend() {
  TraceCall("GXSuspend");
  Device().display.suspended = true;
  return 1;
}

int GXResume() {
  TraceCall("GXResume");
  Device().display.suspended = false;
  return 1;
}

namespace platform {

// Refers to the live record, so later display calls show through it.
const DisplayState& GameDisplay() { return core::Device().display; }
const std::vector<uint16_t>& DisplayMemory() { return core::Device().displayMemory; }

}  // namespace platform
