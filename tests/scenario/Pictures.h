// What the screens should look like, drawn in-process by the game's own
// screen classes from the generated artwork, to hold screenshots against.
#pragma once

#include <string>
#include <vector>

#include "SimRun.h"

namespace scenario {

// The main menu with these rows fully shown, or with the left halves this
// many pixels in while sliding.
Picture MainMenuPicture(const std::vector<std::wstring>& rows, int slideOffset = -1);
Picture MessagePicture(const std::wstring& message);
Picture GameOverPicture();
// The battle background alone, or with one line of the small font, centred
// on x with its top at y.
Picture BackgroundPicture(const std::wstring& text = L"", int x = 120, int y = 0);
// The shop's picture alone.
Picture ShopPicture();

struct Region {
  int x0, y0, x1, y1;  // x0 <= x < x1, y0 <= y < y1
};
// How many pixels of the region differ between the two pictures.
int Differences(const Picture& a, const Picture& b, const Region& region);
int Differences(const Picture& a, const Picture& b);

}  // namespace scenario
