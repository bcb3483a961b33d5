/*
 * Checks the screens that follow a game: game over, message, and the transition that slides one
 * screen over another. Each is entered by name through SetScreen and handed stylus, key or clock
 * input directly, after which game->Current() tells where that led. For the transition, two
 * screens of one colour each take the place of real pictures, so a pixel shows which of them
 * covers it.
 */
#include "Assembly.h"
#include "UiFixture.h"

namespace {

// A screen that paints itself in one colour.
struct PlainScreen : Screen {
  explicit PlainScreen(uint16_t color) : color(color) {}
  void Draw(Surface& frame) override { frame.Fill(color); }
  bool OnActivate(Application*) override {
    // Counted so that a test can tell when the slide hands over, and that it does so once.
    ++activations;
    return true;
  }
  uint16_t color;
  int activations = 0;
};

class ResultScreensTest : public AssemblyTest {
 protected:
  // The transition screen set to slide a blue screen up into a yellow one.
  TransitionScreen& Slide() {
    TransitionScreen& slide = Data().transitionScreen;
    slide.fromScreen = &from;
    slide.toScreen = &to;
    frame.Create(240, 320);
    return slide;
  }

  // The colours stand before the two screens because members are initialised in order of
  // declaration, and the screens copy them.
  const uint16_t oldColor = MakeColor(0, 0, 255);
  const uint16_t newColor = MakeColor(255, 255, 0);
  PlainScreen from{oldColor};
  PlainScreen to{newColor};
  Surface frame;
};

TEST_F(ResultScreensTest, GameOverReturnsOnATapLiftedBelowY280) {
  game->app->SetScreen("GAME_OVER");
  game->gameOver.OnStylusDown(120, 300);
  // The press did nothing and the limit is exclusive: a lift at y 280 stays, one at 281 returns.
  // The x does not matter.
  game->gameOver.OnStylusUp(0, 280);
  EXPECT_EQ(&game->gameOver, game->Current());
  game->gameOver.OnStylusUp(0, 281);
  EXPECT_EQ(&game->mainMenu, game->Current());
  EXPECT_EQ(PopupMenu::SlidingIn, Data().popupMenu.state);
}

TEST_F(ResultScreensTest, KeyQuitsFromGameOverButNotFromAMessage) {
  // The message goes first, while quitRequested is still false; the key on the game over screen
  // sets it.
  game->app->SetScreen("MESSAGE");
  Data().messageScreen.OnKeyDown(VK_RETURN);
  Data().messageScreen.OnKeyUp(VK_RETURN);
  EXPECT_FALSE(game->app->quitRequested);
  game->app->SetScreen("GAME_OVER");
  game->gameOver.OnKeyDown(VK_RETURN);
  EXPECT_TRUE(game->app->quitRequested);
}

TEST_F(ResultScreensTest, MessageLeadsToItsNextScreenAndKeepsItsText) {
  MessageScreen& message = Data().messageScreen;
  message.message = L"Asteroids destroyed: 3";
  // Unlike game over, a message goes wherever this points.
  message.nextScreen = &game->mainMenu;
  game->app->SetScreen("MESSAGE");
  message.OnStylusDown(120, 300);
  message.OnStylusUp(120, 280);
  EXPECT_EQ(&message, game->Current());
  message.OnStylusUp(120, 281);
  EXPECT_EQ(&game->mainMenu, game->Current());
  EXPECT_EQ(L"Asteroids destroyed: 3", message.message);
}

TEST_F(ResultScreensTest, MessageWithNowhereToGoStays) {
  game->app->SetScreen("MESSAGE");
  // Low enough to leave the screen, but nextScreen has not been set.
  Data().messageScreen.OnStylusUp(120, 300);
  EXPECT_EQ(&Data().messageScreen, game->Current());
}

TEST_F(ResultScreensTest, NewPictureRisesOnePixelPerMillisecondOverTheOld) {
  TransitionScreen& slide = Slide();
  game->app->SetScreen("ANIMSCREEN");
  const uint32_t start = Now();

  slide.Draw(frame);  // the first frame shows only the old screen
  EXPECT_EQ(oldColor, frame.GetPixel(120, 319));

  // One pixel per millisecond: after 100 ms the new picture's top line is at 320 - 100 = 220, and
  // 219 still shows the old one.
  slide.Update(start + 100);
  slide.Draw(frame);
  EXPECT_EQ(oldColor, frame.GetPixel(120, 219));
  EXPECT_EQ(newColor, frame.GetPixel(120, 220));
  EXPECT_EQ(newColor, frame.GetPixel(0, 319));

  // Neither a tap nor a key may cut the slide short, and 319 ms is one short of the full height of
  // 320.
  slide.OnStylusUp(120, 300);
  slide.OnKeyDown(VK_RETURN);
  slide.Update(start + 319);
  EXPECT_EQ(&slide, game->Current());
  EXPECT_FALSE(game->app->quitRequested);
  EXPECT_EQ(0, to.activations);

  slide.Update(start + 5000);  // a late frame ends the slide all the same
  EXPECT_EQ(&to, game->Current());
  EXPECT_EQ(1, to.activations);
}

// A later game over slides in from the bottom again, never flashing the
// whole new picture for a frame: each visit starts the slide afresh.
TEST_F(ResultScreensTest, EverySlideStartsFromTheBottomAgain) {
  TransitionScreen& slide = Slide();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(::testing::Message() << "visit " << visit);
    // Sets the visits apart in time: a start tick kept from the first would make the second slide
    // look finished at once.
    SetNow(Now() + 1000);
    game->app->SetScreen("ANIMSCREEN");
    const uint32_t start = Now();
    // Drawn before any Update, so progress left over from the first visit would show up as the new
    // colour.
    slide.Draw(frame);
    EXPECT_EQ(oldColor, frame.GetPixel(120, 0));
    EXPECT_EQ(oldColor, frame.GetPixel(120, 319));
    slide.Update(start + 100);
    slide.Draw(frame);
    EXPECT_EQ(oldColor, frame.GetPixel(120, 219));
    EXPECT_EQ(newColor, frame.GetPixel(120, 220));
    // Ends the visit on the other screen, so that the next round really enters the transition
    // again.
    slide.Update(start + 5000);
    EXPECT_EQ(&to, game->Current());
  }
}

}  // namespace
