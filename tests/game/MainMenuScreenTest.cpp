/*
 * Drives the main menu by taps and key strokes, from the rows it offers to the events it leaves in
 * the queue. Show makes the menu the current screen with its rows rebuilt; Choose finds a row
 * there by its text and turns its index into a tap. The outcome is then read from the game data,
 * the new rows, the current screen or the quit request.
 */
#include <algorithm>

#include "Assembly.h"
#include "UiFixture.h"
#include "events/Events.h"
#include "game/MainMenuScreen.h"

namespace {

using Rows = std::vector<std::wstring>;

class MainMenuScreenTest : public AssemblyTest {
 protected:
  MainMenuScreen& Menu() { return game->mainMenu; }
  const Rows& Items() { return Data().popupMenu.items; }
  void Show() { game->app->SetScreen("MAIN_MENU"); }

  // Lifts the stylus on the row with this text and lets the menu slide out
  // (the appearance-less menu of these tests slides at once).
  void Choose(const std::wstring& text) {
    // This Update brings the menu from SlidingIn to Shown before the tap; the one after the tap
    // completes the slide-out, so the choice has taken effect when Choose returns.
    Menu().Update(Now());
    auto row = std::find(Items().begin(), Items().end(), text);
    // A fatal failure leaves only Choose, not the calling test; it keeps a missing text from
    // becoming a tap just below the last row.
    ASSERT_NE(Items().end(), row) << "no row for the choice";
    int n = static_cast<int>(Items().size());
    int i = static_cast<int>(row - Items().begin());
    // Rows are 30 high and the list is centred on y 160, so the tap lands mid-row: with three rows
    // the second gets 160 - 45 + 30 + 15 = 160.
    Menu().OnStylusUp(100, 160 - 15 * n + 30 * i + 15);
    Menu().Update(Now());
  }
};

TEST_F(MainMenuScreenTest, ResumeIsOfferedWhileAGameCanGoOn) {
  struct Case {
    int health, mode, elapsed;
    bool resume;
  } const cases[] = {
      {-1, 0, 0, false},      // start-up
      {100, 1, 90000, true},  // a won or paused Campaign
      {40, 2, 500000, true}, {0, 2, 500000, false}, {50, 3, 19999, true}, {50, 3, 20000, false},
  };
  // Neighbouring cases pin the limits: mode 2 loses Resume at health 0, mode 3 at 20000 ms, while
  // 19999 still has it.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "health " << c.health << " mode " << c.mode << " at " << c.elapsed << " ms");
    Data().player.health = c.health;
    Data().mode = c.mode;
    Data().elapsed = c.elapsed;
    Show();
    Rows expected{L"New game", L"Sound off", L"Exit"};
    if (c.resume) expected.insert(expected.begin(), L"Resume");
    EXPECT_EQ(expected, Items());
    EXPECT_EQ(PopupMenu::SlidingIn, Data().popupMenu.state);
  }
}

TEST_F(MainMenuScreenTest, SoundSwitchRebuildsTheWholeMenu) {
  Show();
  Choose(L"Sound off");
  EXPECT_FALSE(Data().soundOn);
  EXPECT_EQ((Rows{L"New game", L"Sound on", L"Exit"}), Items());
  EXPECT_EQ(PopupMenu::SlidingIn, Data().popupMenu.state);
  Choose(L"Sound on");
  EXPECT_TRUE(Data().soundOn);
  EXPECT_EQ(L"Sound off", Items()[1]);
}

TEST_F(MainMenuScreenTest, NewGameGoesThroughModeAndDifficultyIntoTheGame) {
  Data().player.health = 70;
  Data().mode = 1;
  Show();
  Choose(L"New game");
  EXPECT_EQ(-1, Data().player.health);
  EXPECT_EQ((Rows{L"Campaign", L"Survival", L"Time attack"}), Items());
  Choose(L"Time attack");
  EXPECT_EQ(3, Data().mode);
  EXPECT_EQ((Rows{L"Easy", L"Medium", L"Hard"}), Items());
  EXPECT_EQ(&Menu(), game->Current());
  Choose(L"Hard");
  EXPECT_EQ(3, Data().difficulty);
  EXPECT_EQ(game->game.get(), game->Current());
  // The game's own Resume first, then the new game.
  std::vector<int32_t> types;
  // The queue is read undispatched and compared whole, so an extra or swapped event fails too.
  for (Event* event : EventManager::Instance()->queue) types.push_back(event->type);
  EXPECT_EQ((std::vector<int32_t>{ResumeEvent::Type, NewGameEvent::Type}), types);
}

TEST_F(MainMenuScreenTest, EachModeAndDifficultyIsStored) {
  const wchar_t* modes[] = {L"Campaign", L"Survival", L"Time attack"};
  const wchar_t* difficulties[] = {L"Easy", L"Medium", L"Hard"};
  for (int m = 0; m < 3; ++m)
    for (int d = 0; d < 3; ++d) {
      Show();
      Choose(L"New game");
      Choose(modes[m]);
      Choose(difficulties[d]);
      EXPECT_EQ(m + 1, Data().mode);
      EXPECT_EQ(d + 1, Data().difficulty);
    }
}

TEST_F(MainMenuScreenTest, RowsArePickedWhenTheStylusIsLifted) {
  Show();
  Menu().Update(Now());
  Menu().OnStylusDown(100, 160);  // "Sound off" of three rows
  Menu().Update(Now());
  EXPECT_TRUE(Data().soundOn);
  EXPECT_EQ(PopupMenu::Shown, Data().popupMenu.state);
}

TEST_F(MainMenuScreenTest, KeyReleaseAndExitQuitAKeyPressDoesNot) {
  Show();
  Menu().OnKeyDown(VK_ESCAPE);
  EXPECT_FALSE(game->app->quitRequested);
  Menu().OnKeyUp(VK_ESCAPE);
  EXPECT_TRUE(game->app->quitRequested);

  // Cleared so that the Exit row has to raise the request itself.
  game->app->quitRequested = false;
  Choose(L"Exit");
  EXPECT_TRUE(game->app->quitRequested);
}

}  // namespace
