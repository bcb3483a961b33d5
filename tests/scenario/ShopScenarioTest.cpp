// A Campaign played through its first levels: the shop between them, what
// is bought there, and the nuke that lights up the sky.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimRun.h"
#include "Menus.h"
#include "Pictures.h"
#include "TestPlayer.h"

using namespace scenario;

namespace {

const int kBuyX = 60, kButtonsY = 290;
const int kSlotX = 130, kNukeX = 60, kUpperRowY = 40, kLowerRowY = 68;
const Region kShopGrid{27, 27, 170, 81};
const Region kMoney{140, 125, 220, 140};
const Region kSlots{8, 0, 24, 10};
const uint16_t kRed = 0xF800, kWhite = 0xFFFF;
// Later visits go straight back to the battle.
const size_t kShoppingVisits = 3;

// Every visit: look, pick the nuke, buy, pick a missile slot, buy; shots of
// each step. After the second visit, a nuke goes off.
// The one game is played and replayed once for all the tests below, by the
// first test to run rather than in a suite set-up: a set-up that fails makes
// the tests show as skipped, and a failed run must show as failed.
class ShopScenario : public ::testing::Test {
 protected:
  static void PlayOnce() {
    static bool played = false;
    if (played) return;
    played = true;
    Script script;
    StartGame(script, kMenuShown, Campaign, Easy);
    script.End(90000);
    PlayerPolicy policy;
    const std::vector<PlayerPolicy::Tap> visit{{400, kNukeX, kLowerRowY},
                                               {500, kBuyX, kButtonsY},
                                               {600, kSlotX, kUpperRowY},
                                               {700, kBuyX, kButtonsY}};
    policy.shopVisits.assign(kShoppingVisits, visit);
    policy.nukeAfterShop = 1500;
    TestPlayer player(policy);
    script = player.Play(script);
    seen = player.Seen();

    for (size_t v = 0; v < seen.shopVisits.size(); ++v) {
      const uint32_t at = seen.shopVisits[v];
      const std::string name = "visit" + std::to_string(v);
      script.Shot(at - 20, name + "-before.png");
      for (uint32_t step : {350, 450, 550, 650, 750})
        script.Shot(at + step, name + "-" + std::to_string(step) + ".png");
      if (v < seen.shopReturns.size()) script.Shot(seen.shopReturns[v] + 600, name + "-back.png");
    }
    for (size_t n = 0; n < seen.nukes.size(); ++n) {
      script.Shot(seen.nukes[n] + 300, "nuke" + std::to_string(n) + ".png");
      script.Shot(seen.nukes[n] + 1100, "after" + std::to_string(n) + ".png");
    }
    run = RunGameSim(script);
  }

  void SetUp() override {
    PlayOnce();
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_GE(seen.shopVisits.size(), 2u) << "the player did not complete two levels";
  }

  static size_t ShoppingVisits() { return std::min(kShoppingVisits, seen.shopVisits.size()); }

  static Picture VisitShot(size_t visit, const std::string& step) {
    return run.Shot("visit" + std::to_string(visit) + "-" + step + ".png");
  }

  static Sightings seen;
  static SimRun run;
};

Sightings ShopScenario::seen;
SimRun ShopScenario::run;

TEST_F(ShopScenario, LevelLeadsToTheShopAndItsReturnButtonBack) {
  const Picture shop = ShopPicture();
  for (size_t v = 0; v < ShoppingVisits(); ++v) {
    SCOPED_TRACE(::testing::Message() << "visit " << v);
    Picture arrived = VisitShot(v, "350");
    ASSERT_FALSE(arrived.Empty());
    // Nothing selected yet: the item pictures without a frame.
    EXPECT_EQ(0, Differences(shop, arrived, kShopGrid));
    // The battle again, under the same head-up display.
    Picture back = VisitShot(v, "back");
    EXPECT_GT(Differences(shop, back, {0, 0, 240, 320}), 20000);
  }
}

TEST_F(ShopScenario, SelectedItemIsFramedAndPurchasesAreCharged) {
  int purchases = 0;
  for (size_t v = 0; v < ShoppingVisits(); ++v) {
    SCOPED_TRACE(::testing::Message() << "visit " << v);
    Picture nukePicked = VisitShot(v, "450");
    EXPECT_EQ(kRed, nukePicked.At(28, 56));
    EXPECT_EQ(kRed, nukePicked.At(92, 82));
    Picture slotPicked = VisitShot(v, "650");
    EXPECT_EQ(kRed, slotPicked.At(106, 25));
    EXPECT_NE(kRed, slotPicked.At(28, 56));
    // A purchase shows in the money; a missile slot also in the head-up
    // display once back in the battle.
    bool nukeBought = Differences(nukePicked, VisitShot(v, "550"), kMoney) != 0;
    bool slotBought = Differences(slotPicked, VisitShot(v, "750"), kMoney) != 0;
    purchases += nukeBought + slotBought;
    Picture before = run.Shot("visit" + std::to_string(v) + "-before.png");
    EXPECT_EQ(slotBought, Differences(before, VisitShot(v, "back"), kSlots) != 0);
  }
  EXPECT_GT(purchases, 0) << "the player never had the money for anything";
}

TEST_F(ShopScenario, NukeFlashesTheWholeScreenWhiteForASecond) {
  ASSERT_FALSE(seen.nukes.empty()) << "no nuke was bought and fired";
  Picture flash = run.Shot("nuke0.png");
  ASSERT_FALSE(flash.Empty());
  int white = 0;
  for (uint16_t pixel : flash.pixels) white += pixel == kWhite;
  EXPECT_EQ(240 * 320, white);
  Picture after = run.Shot("after0.png");
  EXPECT_GT(Differences(flash, after), 240 * 320 / 2);
}

}  // namespace
