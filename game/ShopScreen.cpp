/*
 * Taps select an item, buy it or leave, and each frame is painted from the resulting state. The
 * selected item links the two halves: a tap on the grid sets it, and both the purchase and the
 * drawing use it to index one table of prices, texts and frames. Purchases write straight into the
 * shared game data, so the battle finds them when its screen is set again.
 */
#include "game/ShopScreen.h"

#include "app/Application.h"
#include "app/ResourcePath.h"
#include "device.h"
#include "game/GameData.h"

namespace {

// Unused trailing lines are null, and drawing stops at the first null.
struct ShopItem {
  int price;
  int frameLeft, frameTop, frameRight, frameBottom;
  const wchar_t* lines[4];
};

// Indexed by selectedItem - 2; the frames surround the pictures in "shop.png".
const ShopItem kItems[] = {
    {1000, 28, 25, 92, 51,
     {L"Repair structural damages", L"All the damages will be repaired.", nullptr, nullptr}},
    {1000, 106, 25, 170, 51,
     {L"Missile slot", L"One more missile slot means", L"you can fire more files at the",
      L"same time."}},
    {2000, 28, 56, 92, 82,
     {L"Nuke", L"You can detonate nuke and get", L"rid of all enemies and their",
      L"missiles."}},
    {2000, 106, 56, 170, 82,
     {L"Missile propulsion system", L"Your scientists will improve your",
      L"missiles' propulsion system", L"making them faster."}},
};

// Both bounds are excluded: for 120 to 225, 121 and 224 are inside but 120 and 225 are not.
bool Inside(int v, int low, int high) { return low < v && v < high; }

// Money and prices both show the dollar sign in front.
void DrawDollars(Surface& frame, const BitmapFont& font, int amount, int x, int y) {
  wchar_t text[32];
  wsprintfW(text, L"$%d", amount);
  DrawText(frame, font, text, x, y, AlignCenter);
}

}  // namespace

ShopScreen::ShopScreen() : app(nullptr), data(nullptr), selectedItem(NoItem) {
  background.Load(ResourcePath(L"shop.png").c_str());
}

bool ShopScreen::OnActivate(Application* app) {
  this->app = app;
  // A choice left from an earlier visit must not be bought by the first tap on the buy area.
  selectedItem = NoItem;
  return true;
}

// A tap at (98, 54) selects 2 + 1 + 2 = 5, PropulsionItem; one outside all three areas changes
// nothing.
void ShopScreen::OnStylusUp(int x, int y) {
  if (Inside(x, 120, 225) && Inside(y, 278, 302)) {
    if (app != nullptr) app->SetScreen("GAME");
  } else if (Inside(x, 14, 112) && Inside(y, 278, 302)) {
    Buy();
  } else if (Inside(x, 27, 170) && Inside(y, 27, 81)) {
    // The grid splits at x 98 and y 54; both lines belong to the right and
    // lower cells.
    selectedItem = RepairItem + (x >= 98 ? 1 : 0) + (y >= 54 ? 2 : 0);
  }
}

// The selection survives a purchase, so another tap buys the same item again while the money
// lasts.
void ShopScreen::Buy() {
  if (selectedItem == NoItem || data == nullptr) return;
  const ShopItem& item = kItems[selectedItem - RepairItem];
  Player& player = data->player;
  // Money equal to the price is enough, and the balance cannot go below zero here.
  if (player.money < item.price) return;
  switch (selectedItem) {
    case RepairItem: player.health = 100; break;
    case SlotItem: player.missileSlots += 1; break;
    case NukeItem: player.nukes += 1; break;
    // Each purchase shortens the current time, truncating: 1000 becomes 900, then 810.
    case PropulsionItem: data->missileTime = static_cast<int32_t>(data->missileTime * 0.9); break;
  }
  player.money -= item.price;
}

void ShopScreen::Draw(Surface& frame) {
  background.Blit(frame, 0, 0);
  if (data != nullptr) DrawDollars(frame, textFont, data->player.money, 178, 127);
  DrawText(frame, textFont, L"shop", 120, 2, AlignCenter);
  DrawText(frame, textFont, L"price", 37, 100, AlignCenter);
  DrawText(frame, textFont, L"money", 203, 100, AlignCenter);
  DrawText(frame, textFont, L"description", 85, 170, AlignCenter);
  if (selectedItem != NoItem) DrawSelection(frame);
}

// Needs a selected item: NoItem would index the table at -1.
void ShopScreen::DrawSelection(Surface& frame) const {
  const ShopItem& item = kItems[selectedItem - RepairItem];
  DrawDollars(frame, textFont, item.price, 57, 127);
  for (int i = 0; i < 4 && item.lines[i] != nullptr; ++i)
    DrawText(frame, textFont, item.lines[i], 50, 190 + 10 * i, AlignLeft);
  frame.DrawRect(item.frameLeft, item.frameTop, item.frameRight, item.frameBottom,
                 MakeColor(255, 0, 0));
}
