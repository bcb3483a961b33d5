// Between Campaign levels: four upgrades bought with the money earned, then
// back to the battle.
#pragma once

#include "app/Screen.h"
#include "gfx/BitmapFont.h"
#include "gfx/Surface.h"

class GameData;

class ShopScreen : public Screen {
 public:
  enum Item { NoItem = 1, RepairItem = 2, SlotItem = 3, NukeItem = 4, PropulsionItem = 5 };

  ShopScreen();

  bool OnActivate(Application* app) override;
  void Draw(Surface& frame) override;
  void OnStylusUp(int x, int y) override;

  Application* app;
  GameData* data;
  Surface background;
  BitmapFont textFont;
  int selectedItem;

 private:
  void Buy();
  void DrawSelection(Surface& frame) const;
};
