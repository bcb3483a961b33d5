// The game's one menu widget: rows whose halves slide in from both edges,
// wait for a tap on a row, slide out and report the chosen text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"
#include "ui/MenuListener.h"

class PopupMenu {
 public:
  enum State { Shown = 1, SlidingIn = 2, SlidingOut = 3, Closed = 4 };

  PopupMenu();

  void SetAppearance(const BitmapFont& font, const Surface& leftImage, const Surface& rightImage);
  void Open(MenuListener* listener);
  void AddItem(const std::wstring& text);
  void OnTap(int x, int y);
  void Update(uint32_t tick);
  void Draw(Surface& frame);

  std::vector<std::wstring> items;
  BitmapFont itemFont;
  Surface leftImage;
  Surface rightImage;
  int state;
  MenuListener* listener;
  int selected;
  int offset;
  uint32_t slideStart;
};
