/*
 * Tests the popup menu by itself, with images of one colour so that a single pixel tells what was
 * drawn there. Opening starts the slide and the tests pass later ticks to Update, so time moves
 * only as they say. The state runs from SlidingIn to Shown, after a tap to SlidingOut and at last
 * to Closed, when the listener gets the chosen text. SetAppearance comes before opening, as the
 * left image's width is the distance to slide.
 */
#include <cstring>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "app/ResourcePath.h"
#include "ui/PopupMenu.h"

namespace {

const uint16_t kRed = MakeColor(255, 0, 0);
const uint16_t kBlue = MakeColor(0, 0, 255);
const uint16_t kKey = MakeColor(255, 0, 255);

Surface Solid(int width, int height, uint16_t color) {
  Surface image;
  image.Create(width, height);
  image.Fill(color);
  return image;
}

// Keeps each chosen text, then runs `then` if it is set, which lets a test act on the menu from
// inside the callback.
struct RecordingListener : MenuListener {
  void OnMenuItem(std::wstring text) override {
    chosen.push_back(text);
    if (then) then(text);
  }
  std::vector<std::wstring> chosen;
  std::function<void(const std::wstring&)> then;
};

class PopupMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame.Create(240, 320);
  }

  // Opens the menu with these rows at the current tick.
  void Open(std::initializer_list<const wchar_t*> rows) {
    // Rows can be added only after this, since opening drops those of the previous menu.
    menu.Open(&listener);
    for (const wchar_t* row : rows) menu.AddItem(row);
  }
  void OpenShown(std::initializer_list<const wchar_t*> rows) {
    Open(rows);
    // Passes a later tick without moving the clock. Now() is still the opening tick, so a tap that
    // follows starts its slide-out from there.
    menu.Update(Now() + 300);
    ASSERT_EQ(PopupMenu::Shown, menu.state);
  }

  PopupMenu menu;
  RecordingListener listener;
  Surface frame;
};

struct TapCase {
  int rows;
  int x, y;
  int selected;  // -1: the tap is ignored
};

TEST_F(PopupMenuTest, TapPicksTheRowUnderTheStylusInsideTheMiddleBand) {
  // A tap counts from x 61 to 179. Rows are 30 pixels tall and centred on y 160, so two of them
  // start at 160 - 30 = 130 and end at 189, and five start at 160 - 75 = 85 and end at 234. With
  // five rows y 114 is the last line of row 0 and y 115 the first of row 1.
  const TapCase cases[] = {
      {2, 100, 130, 0}, {2, 100, 189, 1},  {2, 100, 190, -1}, {2, 100, 129, -1}, {2, 60, 150, -1},
      {2, 61, 150, 0},  {2, 180, 150, -1}, {2, 179, 150, 0},  {5, 100, 85, 0},   {5, 100, 114, 0},
      {5, 100, 115, 1}, {5, 100, 234, 4},  {5, 100, 84, -1},  {5, 100, 235, -1}, {0, 100, 160, -1},
  };
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(100, 30, kBlue));
  for (const TapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, tap at " << c.x << "," << c.y);
    // Opening again also clears the selection, so a case that expects -1 does not see the row
    // picked before it.
    menu.Open(&listener);
    for (int i = 0; i < c.rows; ++i) menu.AddItem(L"row");
    menu.Update(Now() + 300);
    menu.OnTap(c.x, c.y);
    EXPECT_EQ(c.selected, menu.selected);
    EXPECT_EQ(c.selected < 0 ? PopupMenu::Shown : PopupMenu::SlidingOut, menu.state);
  }
}

TEST_F(PopupMenuTest, SlidesInAndOutInThreeHundredMillisecondsThenTellsTheListener) {
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(100, 30, kBlue));
  const uint32_t opened = Now();
  Open({L"First", L"Second"});
  menu.Update(opened + 150);
  // Half of the 300 ms has moved the left half by half of its 120 pixels.
  EXPECT_EQ(60, menu.offset);
  menu.OnTap(100, 165);  // on a row, but the menu is still sliding
  EXPECT_EQ(-1, menu.selected);
  menu.Update(opened + 299);
  EXPECT_EQ(PopupMenu::SlidingIn, menu.state);
  menu.Update(opened + 300);
  EXPECT_EQ(PopupMenu::Shown, menu.state);

  // Moved on so that the slide-out is seen to be timed from the tap: counted from the opening, the
  // next Update would already end it.
  SetNow(opened + 1000);
  menu.OnTap(100, 165);
  menu.Update(Now() + 150);
  EXPECT_EQ(60, menu.offset);
  menu.OnTap(100, 135);  // ignored while sliding out
  menu.Update(Now() + 299);
  EXPECT_TRUE(listener.chosen.empty());
  menu.Update(Now() + 300);
  EXPECT_EQ(PopupMenu::Closed, menu.state);
  EXPECT_EQ(std::vector<std::wstring>{L"Second"}, listener.chosen);
  // Further Updates of a closed menu must not tell the listener twice.
  menu.Update(Now() + 400);
  EXPECT_EQ(1u, listener.chosen.size());
}

TEST_F(PopupMenuTest, HalvesSlideFromBothEdgesAndMeetWhenShown) {
  // 101 pixels: the right half's place needs the fractional slide position.
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(101, 30, kBlue));
  const uint32_t opened = Now();
  Open({L"Only"});
  const int row = 145 + 15;  // the middle line of the one row

  menu.Draw(frame);  // offset 0: both halves just off screen
  EXPECT_EQ(0, frame.GetPixel(0, row));
  EXPECT_EQ(0, frame.GetPixel(239, row));

  menu.Update(opened + 100);  // offset 40: right half at 240 - 33.67, truncated
  menu.Draw(frame);
  // Red covers x 0 to 39. The right half has moved 101 * 40 / 120 = 33.67 pixels, so it starts at
  // 206.33, cut to 206. Cutting the distance to 33 first would put it at 207.
  EXPECT_EQ(kRed, frame.GetPixel(39, row));
  EXPECT_EQ(0, frame.GetPixel(40, row));
  EXPECT_EQ(0, frame.GetPixel(205, row));
  EXPECT_EQ(kBlue, frame.GetPixel(206, row));
  EXPECT_EQ(0, frame.GetPixel(206, 144));  // above the row

  frame.Fill(0);
  menu.Update(opened + 300);
  menu.Draw(frame);
  // The left half now ends at x 119 and the right half starts at 240 - 101 = 139.
  EXPECT_EQ(kRed, frame.GetPixel(119, row));
  EXPECT_EQ(kBlue, frame.GetPixel(139, row));
  EXPECT_EQ(kBlue, frame.GetPixel(239, row));

  frame.Fill(0);
  // Set directly to skip the slide-out; the frame was cleared just before, so anything drawn now
  // would show.
  menu.state = PopupMenu::Closed;
  menu.Draw(frame);
  EXPECT_EQ(0, frame.GetPixel(100, row));
}

TEST_F(PopupMenuTest, RowsAreDrawnBottomUpEachRightHalfThenLeftHalf) {
  // Rows 40 pixels tall overlap by 10; halves 150 wide overlap in the middle.
  Surface left;
  left.Create(150, 40);
  // Each line holds its own number plus 1, so a pixel read from the frame tells which line it came
  // from, and 0 still means that nothing was drawn.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 150; ++x) left.pixels[y * 150 + x] = static_cast<uint16_t>(y + 1);
  menu.SetAppearance(BitmapFont(), left, Solid(150, 40, kBlue));
  OpenShown({L"A", L"B"});  // rows at y 130 and 160
  menu.Draw(frame);
  // The top row's left half, its 36th line, lies over everything else.
  EXPECT_EQ(36, frame.GetPixel(100, 165));
}

TEST_F(PopupMenuTest, TextTravelsWithTheLeftHalf) {
  BitmapFont font;
  font.Load(ResourcePath(L"font_big.png").c_str(),
            L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  font.SetColorKey(kKey);
  // Without glyphs both frames would stay blank and the comparison below would pass for nothing.
  ASSERT_FALSE(font.glyphs.empty()) << "font_big.png is missing";
  // Both halves consist of the key colour alone, so only the text reaches the frame.
  Surface clearLeft = Solid(120, 30, kKey);
  Surface clearRight = Solid(100, 30, kKey);
  clearLeft.SetColorKey(kKey);
  clearRight.SetColorKey(kKey);
  menu.SetAppearance(font, clearLeft, clearRight);
  const uint32_t opened = Now();
  Open({L"Exit"});
  menu.Update(opened + 150);
  menu.Draw(frame);

  // Halfway through the slide the offset is 60, and the text is expected centred on that x, 6
  // pixels below the row's top at 160 - 15 = 145.
  Surface expected;
  expected.Create(240, 320);
  DrawText(expected, font, L"Exit", 60, 145 + 6, AlignCenter);
  EXPECT_EQ(0, memcmp(expected.pixels, frame.pixels, 240 * 320 * sizeof(uint16_t)));
}

TEST_F(PopupMenuTest, ListenerThatReopensTheMenuStillGetsTheChosenText) {
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(100, 30, kBlue));
  // Runs inside Update and replaces the rows while one of them is being reported. The chosen text
  // must outlive the list it came from, and Update must leave the reopened menu as it finds it.
  listener.then = [this](const std::wstring&) {
    menu.Open(&listener);
    menu.AddItem(L"Easy");
    menu.AddItem(L"Hard");
  };
  OpenShown({L"Campaign", L"Survival", L"Time attack"});
  // Three rows start at y 115, so 160 falls in row 1, "Survival".
  menu.OnTap(100, 160);
  menu.Update(Now() + 300);
  EXPECT_EQ(std::vector<std::wstring>{L"Survival"}, listener.chosen);
  EXPECT_EQ(PopupMenu::SlidingIn, menu.state);
  EXPECT_EQ((std::vector<std::wstring>{L"Easy", L"Hard"}), menu.items);
}

// A missing left image has no width to slide by: each slide ends at the
// first Update, and the right halves stand at their shown place meanwhile.
TEST_F(PopupMenuTest, LeftImageWithoutWidthEndsEachSlideAtOnce) {
  menu.SetAppearance(BitmapFont(), Surface(), Solid(100, 30, kBlue));
  Open({L"Resume", L"Main menu"});
  menu.Draw(frame);
  // The right half is 100 wide and so stands at 240 - 100 = 140.
  EXPECT_EQ(kBlue, frame.GetPixel(140, 140));
  EXPECT_EQ(0, frame.GetPixel(139, 140));
  menu.Update(Now());
  EXPECT_EQ(PopupMenu::Shown, menu.state);
  menu.OnTap(100, 140);
  // Drawing has to cope with the zero width during the slide-out as well.
  menu.Draw(frame);
  menu.Update(Now());
  EXPECT_EQ(PopupMenu::Closed, menu.state);
  EXPECT_EQ(std::vector<std::wstring>{L"Resume"}, listener.chosen);
}

TEST_F(PopupMenuTest, MenuWithoutRowsIsShownButNeverChosenFrom) {
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(100, 30, kBlue));
  OpenShown({});
  menu.OnTap(100, 160);
  // Long enough to finish a slide-out, had the tap started one.
  menu.Update(Now() + 1000);
  menu.Draw(frame);
  EXPECT_EQ(PopupMenu::Shown, menu.state);
  EXPECT_TRUE(listener.chosen.empty());
  EXPECT_EQ(0, frame.GetPixel(100, 160));
}

TEST_F(PopupMenuTest, SlideLeftAloneForHoursDoesNotStartOver) {
  menu.SetAppearance(BitmapFont(), Solid(120, 30, kRed), Solid(100, 30, kBlue));
  const uint32_t opened = Now();
  Open({L"New game"});
  // 40 million ms times 120 pixels no longer fits in 32 bits.
  menu.Update(opened + 40000000u);
  EXPECT_EQ(PopupMenu::Shown, menu.state);
}

TEST_F(PopupMenuTest, NewMenuIsClosedAndDrawsNothing) {
  PopupMenu fresh;
  // This menu was never opened and has neither listener nor images, yet each call must leave it as
  // it is.
  fresh.OnTap(100, 160);
  fresh.Update(Now() + 500);
  fresh.Draw(frame);
  EXPECT_EQ(PopupMenu::Closed, fresh.state);
  EXPECT_EQ(0, frame.GetPixel(120, 160));
}

}  // namespace
