// The thread's message queue: host input becomes window messages here.
#include "DeviceState.h"

using namespace platform::core;
using platform::InputEvent;

namespace {

// Stamps the message with device.now as it stands, without reading the clock, and with the last
// stylus position.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  State& device = Device();
  device.queue.push_back({window, message, wParam, lParam, device.now, device.stylus});
}

void PostStylus(UINT message, const InputEvent& event) {
  State& device = Device();
  // The position must be stored before Post, which copies it into the message. Later key and focus
  // messages carry it too. In the LPARAM x is the low word and y the high one: (10, 20) gives
  // 0x0014000A.
  device.stylus = {event.x, event.y};
  Post(device.gameWindow, message, 0, MAKELPARAM(event.x, event.y));
}

// Losing the foreground deactivates before the focus goes; regaining it
// activates before the focus returns, and hands the game window the
// foreground again.
void Translate(const InputEvent& event) {
  State& device = Device();
  HWND window = device.gameWindow;
  switch (event.kind) {
    case InputEvent::StylusDown: return PostStylus(WM_LBUTTONDOWN, event);
    case InputEvent::StylusUp: return PostStylus(WM_LBUTTONUP, event);
    case InputEvent::StylusMove: return PostStylus(WM_MOUSEMOVE, event);
    case InputEvent::KeyDown: return Post(window, WM_KEYDOWN, event.key, 0);
    case InputEvent::KeyUp: return Post(window, WM_KEYUP, event.key, 0);
    case InputEvent::FocusLost:
      device.foreground = nullptr;
      Post(window, WM_ACTIVATE, WA_INACTIVE, 0);
      return Post(window, WM_KILLFOCUS, 0, 0);
    case InputEvent::FocusGained:
      device.foreground = window;
      Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
      return Post(window, WM_SETFOCUS, 0, 0);
    // WM_QUIT has no window, so a peek filtered to one window passes over it and it stays queued.
    case InputEvent::Quit: return Post(nullptr, WM_QUIT, 0, 0);
  }
}

void PullHostInput() {
  InputEvent event{};
  while (CurrentBackend().PollInput(event)) {
    Translate(event);
    // Starts each poll from a blank event, so no field of the previous one carries over.
    event = InputEvent{};
  }
}

// A null window accepts messages for any window, and 0, 0 accepts any message number. Otherwise
// both ends of the range are included.
bool Wanted(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window && message.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

std::string MessageRecord(const MSG* message) {
  if (!message) return "0";
  TraceArguments line;
  line.Add(message->hwnd);
  line.Add(message->message);
  line.Add(message->wParam);
  line.Add(message->lParam);
  return line.Take();
}

}  // namespace

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  TraceCall("PeekMessageW", window, filterMin, filterMax, remove);
  // Host input is drained before the null check, so even a call with no message buffer queues what
  // has arrived.
  PullHostInput();
  if (!message) return FALSE;
  auto& queue = Device().queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Wanted(*it, window, filterMin, filterMax)) continue;
    *message = *it;
    // The message is already copied out, and the return follows at once because erase invalidates
    // the iterator. Without PM_REMOVE the same message is found again by the next matching peek.
    if (remove & PM_REMOVE) queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* message) {
  TraceCall("TranslateMessage", MessageRecord(message));
  return FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
  TraceCall("DispatchMessageW", MessageRecord(message));
  if (!message || !message->hwnd) return 0;
  for (const Window& window : Device().windows) {
    if (window.handle == message->hwnd && window.procedure) {
      // Returning straight from the call means the loop never steps on through the window list
      // after the procedure has run.
      return window.procedure(message->hwnd, message->message, message->wParam,
                              message->lParam);
    }
  }
  return 0;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TraceCall("DefWindowProcW", window, message, wParam, lParam);
  return 0;
}
