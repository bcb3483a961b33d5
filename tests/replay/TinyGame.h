// A game of a few lines for the replay's tests, whose every difference
// shows in what it asks the device and draws.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/core.h"

struct Sound {
  uint32_t at;  // ms after the game began
  const wchar_t* name;
};

// For `length` ms (or ten times as many passes), each millisecond: looks at
// its input `looks` times, or until it is empty where `drains`, as the game
// does (and ends on WM_QUIT), reads the clock, draws a
// frame showing how long it has run, asks for its path `askPath` times,
// starts the sounds due, and sleeps.
struct TinyGame {
  uint32_t length = 40;
  int looks = 2;
  bool drains = false;
  int askPath = 0;  // GetModuleFileNameW calls a pass
  // From an array rather than a braced list, whose backing store GCC 12
  // takes for a dangling pointer at -O3.
  static constexpr Sound kSounds[] = {{10, L"\\a.wav"}, {20, L"\\b.wav"}};
  std::vector<Sound> sounds{std::begin(kSounds), std::end(kSounds)};
  // First looks for another copy's window, as the game does, and when there
  // is one brings it forward and ends.
  bool oneCopy = false;

  int operator()() const {
    if (HWND other = oneCopy ? FindWindowW(L"MyClass", L"MyGame") : nullptr) {
      SetForegroundWindow(other);
      return 0;
    }
    WNDCLASSW windowClass = {0, DefWindowProcW, 0, 0, nullptr, nullptr,
                             nullptr, nullptr, nullptr, L"MyClass"};
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"MyClass", L"MyGame", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, nullptr, nullptr);
    GXOpenDisplay(window, GX_FULLSCREEN);
    const uint32_t start = GetTickCount();
    // A clock that stands still ends it too, rather than hanging the test.
    for (uint32_t ran = 0, pass = 0; ran < length && pass < 10 * length;
         ran = GetTickCount() - start, ++pass) {
      MSG message;
      for (int look = 0; look < looks;) {
        const bool any = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
        if (any && message.message == WM_QUIT) return 0;
        if (!any || !drains) ++look;
      }
      if (auto* pixels = static_cast<uint16_t*>(GXBeginDraw())) {
        pixels[0] = static_cast<uint16_t>(ran);
        GXEndDraw();
      }
      wchar_t path[260];
      for (int ask = 0; ask < askPath; ++ask) GetModuleFileNameW(nullptr, path, 260);
      for (const Sound& sound : sounds) {
        if (sound.at == ran) PlaySoundW(sound.name, nullptr, SND_FILENAME | SND_ASYNC);
      }
      Sleep(1);
    }
    return 0;
  }
};

