/*
 * Works a shop screen by stylus: a lift on a grid cell selects an item, a lift on the buy button
 * pays for the selected one, and the return button brings back the game screen. The fixture
 * registers the shop and a plain Screen as the game with a fresh Application, and the tests read
 * and set the same GameData as the shop. Taps are raw coordinates, so they must follow the layout.
 */
#include "UiFixture.h"
#include "app/Application.h"
#include "game/GameData.h"
#include "game/ShopScreen.h"

namespace {

class ShopScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    app.reset(new Application());
    data.reset(new GameData());
    shop.reset(new ShopScreen());
    shop->data = data.get();
    app->AddScreen("SHOP", shop.get());
    app->AddScreen("GAME", &game);
    app->SetScreen("SHOP");
    // Starting values that later checks count from: health 40 to 100, slots 3 to 4, missile time
    // 2000 to 1800.
    data->player.health = 40;
    data->player.missileSlots = 3;
    data->missileTime = 2000;
  }

  void Select(int x, int y) { shop->OnStylusUp(x, y); }
  void TapBuy() { shop->OnStylusUp(60, 290); }
  // A background without pixels reads as 0, the value the frame is filled with before the last
  // check of the drawing test.
  uint16_t Background(int x, int y) const {
    return shop->background.width > 0 ? shop->background.GetPixel(x, y) : 0;
  }

  std::unique_ptr<Application> app;
  std::unique_ptr<GameData> data;
  std::unique_ptr<ShopScreen> shop;
  Screen game;
};

TEST_F(ShopScreenTest, GridCellsSplitAtX98AndY54) {
  struct Case {
    int x, y, item;
  } const cases[] = {
      {28, 28, ShopScreen::RepairItem},     {97, 53, ShopScreen::RepairItem},
      {98, 40, ShopScreen::SlotItem},       {169, 28, ShopScreen::SlotItem},
      {97, 54, ShopScreen::NukeItem},       {28, 80, ShopScreen::NukeItem},
      {98, 54, ShopScreen::PropulsionItem}, {169, 80, ShopScreen::PropulsionItem},
      {27, 40, ShopScreen::NoItem},         {100, 81, ShopScreen::NoItem},
      {170, 60, ShopScreen::NoItem},        {60, 27, ShopScreen::NoItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tap at " << c.x << "," << c.y);
    // Cleared each time, or a tap outside the grid would be judged by the selection of the case
    // before.
    shop->selectedItem = ShopScreen::NoItem;
    Select(c.x, c.y);
    EXPECT_EQ(c.item, shop->selectedItem);
  }
}

TEST_F(ShopScreenTest, BuyingChargesThePriceOnlyWhenTheMoneySuffices) {
  struct Case {
    int selectX, selectY, money, moneyAfter;
  } const cases[] = {
      {28, 28, 1000, 0},     // repair
      {100, 28, 1000, 0},    // missile slot
      {28, 60, 1999, 1999},  // nuke, too dear
      {28, 60, 2000, 0},     // nuke
      {100, 60, 2500, 500},  // propulsion
  };
  // The data is not reset between cases, so purchases add up; the single nuke at the end shows
  // that 1999 bought none.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item at " << c.selectX << "," << c.selectY);
    data->player.money = c.money;
    Select(c.selectX, c.selectY);
    TapBuy();
    EXPECT_EQ(c.moneyAfter, data->player.money);
  }
  EXPECT_EQ(100, data->player.health);
  EXPECT_EQ(4, data->player.missileSlots);
  EXPECT_EQ(1, data->player.nukes);
  EXPECT_EQ(1800, data->missileTime);
}

TEST_F(ShopScreenTest, SelectionStaysForAnotherPurchaseUntilTheMoneyRunsOut) {
  data->player.money = 1000;
  Select(100, 40);
  TapBuy();
  TapBuy();
  EXPECT_EQ(4, data->player.missileSlots);
  EXPECT_EQ(0, data->player.money);

  // 6000 pays for one repair at 1000 and two propulsions at 2000. Each propulsion takes a tenth
  // off the current missile time, 2000 to 1800 to 1620, not a fixed 200.
  data->player.money = 2000 * 3;
  data->player.health = 100;
  Select(28, 40);
  TapBuy();  // a repair is charged even at full health
  EXPECT_EQ(5000, data->player.money);
  Select(100, 60);
  TapBuy();
  TapBuy();
  EXPECT_EQ(1620, data->missileTime);
}

TEST_F(ShopScreenTest, BuyWithNothingSelectedDoesNothing) {
  data->player.money = 5000;
  TapBuy();
  EXPECT_EQ(5000, data->player.money);
  EXPECT_EQ(3, data->player.missileSlots);
}

TEST_F(ShopScreenTest, OnlyTheReturnButtonLeadsBackToTheGame) {
  data->player.money = 5000;
  // With a slot selected and money at hand, a tap wrongly taken for the buy button would lower the
  // sum checked below.
  Select(100, 40);
  for (int x : {112, 120, 225}) {
    shop->OnStylusUp(x, 290);
    EXPECT_EQ(shop.get(), app->currentScreen) << "x " << x;
  }
  shop->OnStylusUp(121, 278);
  EXPECT_EQ(shop.get(), app->currentScreen);
  EXPECT_EQ(5000, data->player.money);
  shop->OnStylusDown(121, 290);
  EXPECT_EQ(shop.get(), app->currentScreen);
  shop->OnStylusUp(121, 290);
  EXPECT_EQ(&game, app->currentScreen);
}

TEST_F(ShopScreenTest, EachVisitStartsWithNothingSelectedAndNoFrame) {
  Surface frame;
  frame.Create(240, 320);
  const uint16_t red = MakeColor(255, 0, 0);
  Select(28, 60);
  shop->Draw(frame);
  EXPECT_EQ(red, frame.GetPixel(28, 56));
  EXPECT_EQ(red, frame.GetPixel(92, 82));
  EXPECT_EQ(Background(106, 56), frame.GetPixel(106, 56));

  app->SetScreen("SHOP");
  EXPECT_EQ(ShopScreen::NoItem, shop->selectedItem);
  // Wipes the red of the first drawing, so that red at the corner could only come from the second.
  frame.Fill(0);
  shop->Draw(frame);
  EXPECT_EQ(Background(28, 56), frame.GetPixel(28, 56));
}

}  // namespace
