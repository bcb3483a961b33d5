/*
 * Draws the battle screen into a 240 by 320 frame and checks the texts, gauge, icon, nuke flash
 * and missiles by their pixels. The fixture swaps the font for one of coloured blocks, so that a
 * row of the frame can be read back as a string with its position. A test writes into the shared
 * game data or hands an event to the game screen, draws, and then compares. The flash test also
 * moves the clock by hand.
 */
#include <string>

#include "Assembly.h"
#include "UiFixture.h"
#include "events/Events.h"

namespace {

// A font that can be read back from the frame: every glyph a solid block,
// 3 wide and 5 tall, in a colour of its own.
const wchar_t kGlyphs[] = L"0123456789:$";
const int kGlyphWidth = 3;

// Red rises and blue falls by 12 per glyph, from (60, 40, 200) for '0' to (192, 40, 68) for '$'.
// Smaller steps could merge two glyphs into one colour once packed into 16 bits, and Read could
// not tell them apart.
uint16_t GlyphColor(int index) { return MakeColor(60 + 12 * index, 40, 200 - 12 * index); }

BitmapFont ReadableFont() {
  BitmapFont font;
  font.spacing = 1;
  // The glyphs are held by raw pointer, so the count starts at one for the font returned here.
  font.shareCount = new int32_t(1);
  for (int i = 0; kGlyphs[i] != 0; ++i) {
    Surface* glyph = new Surface();
    glyph->Create(kGlyphWidth, 5);
    glyph->Fill(GlyphColor(i));
    font.glyphs[static_cast<uint16_t>(kGlyphs[i])] = glyph;
  }
  return font;
}

struct ReadText {
  std::wstring text;
  int left = -1;  // x of the first glyph
};

// The glyphs along row 2 of the frame between x0 and x1.
ReadText Read(const Surface& frame, int x0, int x1) {
  ReadText read;
  for (int x = x0; x < x1; ++x) {
    for (int i = 0; kGlyphs[i] != 0; ++i) {
      if (frame.GetPixel(x, 2) != GlyphColor(i)) continue;
      if (read.left < 0) read.left = x;
      read.text += kGlyphs[i];
      // Together with the loop's own ++x this lands on the column after the block. Without the
      // jump a glyph would be read three times, once per column.
      x += kGlyphWidth - 1;
      break;
    }
  }
  return read;
}

class HeadUpDisplayTest : public AssemblyTest {
 protected:
  // The base fixture must run first, because it provides the game that is changed here. Full
  // health and the satellite at (120, 200) are starting values that single tests override.
  void SetUp() override {
    AssemblyTest::SetUp();
    game->app->SetScreen("GAME");
    // A plain black battle, the satellite out of the way of the texts.
    game->game->background.Release();
    Data().font = ReadableFont();
    Data().player.health = 100;
    Data().player.satelliteX = 120;
    Data().player.satelliteY = 200;
    frame.Create(240, 320);
  }

  void Draw() {
    // Cleared first, so that pixels left from an earlier case cannot satisfy the next check.
    frame.Fill(0);
    game->game->Draw(frame);
  }

  Surface frame;
};

// Mode 3 counts down from 20 in whole elapsed seconds: 12345 ms is 12 s, which leaves 8. Mode 2
// counts up with the minutes taken modulo 60: 3725000 ms is 62 min 5 s, shown as 02:05. The text
// is centred on x 120: "0:20" is 4 * 3 + 3 = 15 wide and starts at 120 - 7 = 113.
TEST_F(HeadUpDisplayTest, ClockShowsTheModesTime) {
  struct Case {
    int mode, elapsed;
    const wchar_t* text;
    int left;
  } const cases[] = {
      {3, 0, L"0:20", 113},        {3, 12345, L"0:8", 115},     {3, 19999, L"0:1", 115},
      {3, 20000, L"0:0", 115},     {2, 3725000, L"02:05", 111}, {2, 59999, L"00:59", 111},
      {2, 3600000, L"00:00", 111}, {1, 50000, L"", -1},         {0, 50000, L"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " at " << c.elapsed << " ms");
    Data().mode = c.mode;
    Data().elapsed = c.elapsed;
    Draw();
    ReadText clock = Read(frame, 60, 180);
    EXPECT_EQ(c.text, clock.text);
    EXPECT_EQ(c.left, clock.left);
  }
}

// The left edge of the money follows from its width: "12300$" takes 6 * 3 + 5 = 23 pixels, so it
// starts at 240 - 23 = 217.
TEST_F(HeadUpDisplayTest, MoneyEndsAtTheRightEdgeAndSlotsStartAtTen) {
  game->game->missileAnimation.Release();  // the icon would hide the slots
  struct Case {
    int money, slots;
    const wchar_t* moneyText;
    int moneyLeft;
    const wchar_t* slotText;
  } const cases[] = {
      {0, 3, L"0$", 233, L"3"},
      {12300, 12, L"12300$", 217, L"12"},
  };
  for (const auto& c : cases) {
    Data().player.money = c.money;
    Data().player.missileSlots = c.slots;
    Draw();
    ReadText money = Read(frame, 180, 240);
    EXPECT_EQ(c.moneyText, money.text);
    EXPECT_EQ(c.moneyLeft, money.left);
    ReadText slots = Read(frame, 6, 60);
    EXPECT_EQ(c.slotText, slots.text);
    EXPECT_EQ(10, slots.left);
  }
}

TEST_F(HeadUpDisplayTest, MissileIconCoversTheSlotNumberFromTheCorner) {
  const Animation& icon = game->game->missileAnimation;
  ASSERT_FALSE(icon.frames.empty()) << "missile.png is missing";
  const Surface& picture = *icon.frames[0];
  Draw();
  // Some opaque pixel of the icon's first frame shows at its place, 2 pixels
  // up and left of the picture's own position.
  bool found = false;
  // Starts at 2 because picture pixels above or left of that fall outside the frame.
  for (int y = 2; y < picture.height && !found; ++y)
    for (int x = 2; x < picture.width && !found; ++x) {
      uint16_t pixel = picture.GetPixel(x, y);
      // A zero pixel would look the same as the black frame and prove nothing.
      if (pixel == 0) continue;
      EXPECT_EQ(pixel, frame.GetPixel(x - 2, y - 2)) << "icon pixel " << x << "," << y;
      found = true;
    }
  EXPECT_TRUE(found);
}

// The first filled row is 310 - 2 * health, so health 50 gives 210. Column 3 runs down the middle
// of the gauge, between the outline columns 1 and 5.
TEST_F(HeadUpDisplayTest, GaugeFillsUpwardsFromTheBottomByHealth) {
  const uint16_t green = MakeColor(0, 255, 0);
  struct Case {
    int health, firstFilledRow;
  } const cases[] = {{100, 110}, {50, 210}, {10, 290}, {0, 310}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "health " << c.health);
    Data().player.health = c.health;
    Draw();
    EXPECT_EQ(green, frame.GetPixel(3, c.firstFilledRow));
    EXPECT_EQ(green, frame.GetPixel(3, 310));
    // With a full gauge the fill reaches the outline's top row, 110, so there is no empty row
    // inside to look at.
    if (c.firstFilledRow > 111) {
      EXPECT_EQ(0, frame.GetPixel(3, c.firstFilledRow - 1));
    }
    // The outline is always there.
    EXPECT_EQ(green, frame.GetPixel(3, 110));
    EXPECT_EQ(green, frame.GetPixel(1, 200));
    EXPECT_EQ(green, frame.GetPixel(5, 200));
    EXPECT_EQ(0, frame.GetPixel(6, 200));
  }
}

TEST_F(HeadUpDisplayTest, NukeFlashesWhiteForOneSecondOverEverything) {
  Draw();
  EXPECT_NE(MakeColor(255, 255, 255), frame.GetPixel(120, 160));
  game->game->OnStylusDown(230, 300);  // the pause menu is open, too
  const uint32_t detonated = Now();
  NukeDetonatedEvent nuke;
  game->game->OnEvent(&nuke);
  // The flash covers elapsed times below 1000 ms: 999 is still white, 1000 shows the battle again.
  SetNow(detonated + 999);
  Draw();
  for (int y : {0, 160, 319})
    for (int x : {0, 3, 120, 239}) EXPECT_EQ(MakeColor(255, 255, 255), frame.GetPixel(x, y));
  SetNow(detonated + 1000);
  Draw();
  EXPECT_EQ(0, frame.GetPixel(120, 160));
  EXPECT_EQ(MakeColor(0, 255, 0), frame.GetPixel(1, 200));
}

// With the clock starting at 0, a flash time that merely defaulted to 0 would look like a nuke
// that had just gone off.
TEST_F(HeadUpDisplayTest, NoFlashBeforeTheFirstNukeEvenRightAfterPowerOn) {
  platform::sim::Options early;
  early.startTick = 0;
  simulator = &support::InstallSimulator(early, support::Tracing::Off);
  EventManager::Instance()->Reset();
  Assembly fresh;
  fresh.game->background.Release();
  fresh.data->player.health = 100;
  fresh.game->Draw(frame);
  EXPECT_NE(MakeColor(255, 255, 255), frame.GetPixel(120, 160));
}

// The record alone draws nothing; the launch event makes the missile visible. The frame is copied
// row by row, so pixel (x, y) sits at y * 240 + x.
TEST_F(HeadUpDisplayTest, MissileAppearsOnceItsLaunchIsDelivered) {
  Missile& missile = Data().missiles[4];
  missile.id = 4;
  missile.x = 120;
  missile.y = 100;
  Draw();
  std::vector<uint16_t> unlaunched(frame.pixels, frame.pixels + 240 * 320);
  MissileLaunchedEvent launched(4);
  game->game->OnEvent(&launched);
  Draw();
  std::vector<uint16_t> launchedPixels(frame.pixels, frame.pixels + 240 * 320);
  EXPECT_NE(unlaunched, launchedPixels);
  for (int x = 100; x < 140; ++x) EXPECT_EQ(0, unlaunched[100 * 240 + x]);
}

}  // namespace
