// The narrow interface between the backend-neutral core and a backend. The
// core holds all Win32-shaped policy (message queue, window table, foreground
// rule, shell state, trace); a backend only translates between the host and
// these calls. Every method has a do-nothing default, so a new backend starts
// small and overrides what it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/decoder.h"
#include "platform/result.h"

namespace platform {

// One input happening on the host, already in device terms.
struct InputEvent {
  enum Kind {
    StylusDown,   // x, y in device pixels
    StylusUp,     // x, y
    StylusMove,   // x, y; only while the stylus is pressed
    KeyDown,      // key: virtual-key code
    KeyUp,        // key
    FocusLost,    // the window left the foreground
    FocusGained,  // it came back
    Quit,         // the host asks the game to end (window closed)
  };
  Kind kind;
  int x = 0;
  int y = 0;
  unsigned key = 0;
};

// A copy's claim on being the one that runs: it holds it, another copy
// (of the same user) does, or no claim can be had, and then why.
struct CopyClaim {
  enum Outcome { kClaimed, kHeldByOther, kImpossible };
  Outcome outcome = kClaimed;
  std::string reason;  // kImpossible: why this copy cannot tell
};

class Backend {
 public:
  virtual ~Backend() = default;

  // ---- Lifecycle
  // CreateWindowExW: make the host window for a device screen of this size.
  // A failure when the host has no display; the core then fails the
  // creation and reports the reason.
  virtual Result OpenWindow(int width, int height) {
    (void)width;
    (void)height;
    return {};
  }
  // The core's window was shown (SW_SHOW and friends) or raised.
  virtual void RaiseWindow() {}

  // ---- Clock
  // GetTickCount: milliseconds, any start value, wrapping modulo 2^32. The
  // default is a clock that only Sleep moves, so a backend that brings no
  // clock of its own never waits in real time.
  virtual uint32_t Ticks() { return steppedClock; }
  // Sleep: wait this many milliseconds (the simulator moves its clock).
  virtual void Sleep(uint32_t milliseconds) { steppedClock += milliseconds; }

  // ---- Input
  // PeekMessageW: the next host input, if any. Called until it answers false
  // at every PeekMessageW, which the game's loop makes every millisecond of
  // its time: a host that asks its window system costs that many system
  // calls unless it asks less often.
  virtual bool PollInput(InputEvent& event) { (void)event; return false; }

  // ---- Display
  // GXOpenDisplay: false when the game display cannot be opened.
  virtual bool OpenDisplay() { return true; }
  // GXBeginDraw: false when the display memory is not available this frame.
  virtual bool BeginFrame() { return true; }
  // GXEndDraw: a finished 16-bit RGB565 frame, rows top first, no padding.
  virtual void Present(const uint16_t* pixels, int width, int height) {
    (void)pixels; (void)width; (void)height;
  }

  // ---- Sound
  // PlaySoundW with SND_FILENAME | SND_ASYNC: start the WAV at this host path
  // without waiting, cutting off a sound still playing. No audio: silence.
  virtual void PlaySound(const std::string& hostPath) { (void)hostPath; }

  // ---- Other copies
  // FindWindowW of a window that is not the device's, before this copy has
  // a window of its own: claim being the one copy of the game (of the same
  // user) with a window of the class and title the game asks for, atomically,
  // so of two copies started together one runs. The names are the game's; a
  // host that keeps one copy per program has no need to read them.
  virtual CopyClaim ClaimCopy(const std::wstring& className, const std::wstring& title) {
    (void)className;
    (void)title;
    return {};
  }
  // SetForegroundWindow on the other copy's window: ask it to come forward.
  virtual void RaiseOtherCopy() {}
  // CreateWindowExW: this copy now has its window, of this class and title:
  // make it findable by later copies.
  virtual void PublishCopy(const std::wstring& className, const std::wstring& title) {
    (void)className;
    (void)title;
  }

  // ---- Files
  // GetModuleFileNameW: the host path of the running executable; empty when
  // the backend has no host (the game then finds no files).
  virtual std::string ExecutablePath() { return {}; }
  // SHLoadImageFile: the whole file at this host path if it is a regular
  // file of at most maxBytes, else a failure with the reason ("missing",
  // "not a regular file", ...). Never waits on a FIFO or a device. The
  // default device has no files.
  virtual Result ReadFile(const std::string& hostPath, size_t maxBytes,
                          std::vector<uint8_t>& data) {
    (void)hostPath;
    (void)maxBytes;
    data.clear();
    return Result::Failure("this device has no files");
  }
  // SHLoadImageFile, once the core has checked the file: its pixels, or a
  // failure with the reason. The default device has no decoder.
  virtual Result DecodeImage(const std::vector<uint8_t>& file, ImageType type,
                             DecodedImage& image) {
    (void)file;
    (void)type;
    (void)image;
    return Result::Failure("this device has no image decoder");
  }
  // A device call failed in a way whoever started the game should hear of,
  // though the game itself carries on ("cannot load bg.jpg: truncated").
  // Silent by default; a backend on a host says it on stderr, after the
  // program's name.
  virtual void Report(const std::string& message) { (void)message; }

 private:
  uint32_t steppedClock = 0;
};

}  // namespace platform
