/*
 * Tests the game screen within the assembled program: what taps, keys, events and the popup menu
 * make it post, play, draw or switch to. Input and events go straight into the screen's methods,
 * and the results are read from the event queue, the recorded sounds, the shared data and the
 * current screen. Time moves only when a test sets it. A menu choice takes effect in Update, so a
 * tap on the menu has to be followed by a Frame before its result can be checked.
 */
#include <string>

#include "Assembly.h"
#include "UiFixture.h"
#include "events/Events.h"
#include "game/GameScreen.h"

namespace {

// The tests read posted events here without dispatching them, so the last one posted is at the
// back and still owned by the manager.
const std::list<Event*>& Queue() { return EventManager::Instance()->queue; }

class GameScreenTest : public AssemblyTest {
 protected:
  void SetUp() override {
    AssemblyTest::SetUp();
    game->app->SetScreen("GAME");
    game->data->player.health = 100;
  }

  GameScreen& Screen() { return *game->game; }
  // The type of the event posted last, 0 when nothing was posted since mark.
  int32_t PostedSince(size_t mark) const {
    return Queue().size() > mark ? Queue().back()->type : 0;
  }
  void Explode(int x, int y) {
    // The event lives on the stack and is handed directly to the screen. It must not be posted,
    // since the manager deletes what it is given.
    MissileExplodedEvent event(1, x, y);
    Screen().OnEvent(&event);
  }
  // Takes a temporary, which lives until the call has returned.
  void Deliver(Event&& event) { Screen().OnEvent(&event); }
  // Runs one frame's Update and with it the popup menu, whose slides end at
  // once with the appearance-less menu of these tests.
  void Frame() { Screen().Update(Now()); }
};

TEST_F(GameScreenTest, TapsOnTheButtonCornersAreExactAllElseFires) {
  // The pause corner needs x above 210 and y above 290, the nuke corner x below 33 and y above
  // 296. Each corner has one tap just inside and one just outside on either axis.
  struct Case {
    int x, y;
    int32_t type;
  } const cases[] = {
      {211, 291, PauseEvent::Type},      {210, 300, FireEvent::Type}, {220, 290, FireEvent::Type},
      {32, 297, NukeRequestEvent::Type}, {32, 296, FireEvent::Type},  {33, 300, FireEvent::Type},
      {120, 160, FireEvent::Type},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tap at " << c.x << "," << c.y);
    // A tap on the pause corner leaves the menu open, and an open menu would take the next row's
    // tap.
    Screen().pauseMenuOpen = false;
    size_t mark = Queue().size();
    Screen().OnStylusDown(c.x, c.y);
    ASSERT_EQ(c.type, PostedSince(mark));
    if (c.type == FireEvent::Type) {
      auto* fire = static_cast<FireEvent*>(Queue().back());
      EXPECT_EQ(c.x, fire->x);
      EXPECT_EQ(c.y, fire->y);
    }
    EXPECT_EQ(c.type == PauseEvent::Type, Screen().pauseMenuOpen);
  }
}

TEST_F(GameScreenTest, PauseMenuTakesTheTapsAndResumeEndsThePause) {
  Screen().OnStylusDown(230, 300);
  EXPECT_TRUE(Screen().pauseMenuOpen);
  EXPECT_EQ((std::vector<std::wstring>{L"Resume", L"Main menu"}), Data().popupMenu.items);
  // Lets the menu finish sliding in, so that it accepts taps.
  Frame();
  size_t mark = Queue().size();
  Screen().OnStylusDown(100, 50);   // outside the rows
  Screen().OnStylusDown(230, 300);  // the menu button is no button now
  EXPECT_EQ(0, PostedSince(mark));
  Frame();
  EXPECT_TRUE(Screen().pauseMenuOpen);

  Screen().OnStylusDown(100, 140);  // "Resume"
  Frame();
  EXPECT_FALSE(Screen().pauseMenuOpen);
  // A mark of 0 is enough here, as only the type of the last event counts.
  EXPECT_EQ(ResumeEvent::Type, PostedSince(0));
}

TEST_F(GameScreenTest, MainMenuLeavesTheGamePausedUntilItIsResumed) {
  Screen().OnStylusDown(230, 300);
  Frame();
  Screen().OnStylusDown(100, 170);  // "Main menu"
  Frame();
  EXPECT_EQ(&game->mainMenu, game->Current());
  EXPECT_TRUE(Screen().pauseMenuOpen);
  // Both menus use the same popup, whose rows now belong to the main menu.
  EXPECT_EQ(L"Resume", Data().popupMenu.items.front());

  // The popup needs one Update to slide in before the tap and another to carry out the choice.
  game->mainMenu.Update(Now());
  game->mainMenu.OnStylusUp(100, 115);  // "Resume", the first of four rows
  game->mainMenu.Update(Now());
  EXPECT_EQ(&Screen(), game->Current());
  EXPECT_FALSE(Screen().pauseMenuOpen);
  EXPECT_EQ(ResumeEvent::Type, Queue().back()->type);
}

TEST_F(GameScreenTest, AnyKeyQuitsPausedOrNot) {
  Screen().OnKeyDown(VK_RETURN);
  EXPECT_TRUE(game->app->quitRequested);
  // Cleared so that the second key, pressed with the pause menu open, has to set it again.
  game->app->quitRequested = false;
  Screen().OnStylusDown(230, 300);
  Screen().OnKeyDown('A');
  EXPECT_TRUE(game->app->quitRequested);
}

TEST_F(GameScreenTest, ExplosionSoundsStartAtMostOnceInEveryHundredMilliseconds) {
  const uint32_t start = Now();
  Explode(50, 60);
  SetNow(start + 50);
  Explode(50, 60);
  SetNow(start + 100);
  Explode(50, 60);
  // The first sound was at start, so 50 and 100 ms later are silent and 150 plays. Silent
  // explosions must not move the stored time, or this one would come only 50 ms after the last.
  SetNow(start + 150);
  Explode(50, 60);
  const auto& sounds = platform::Sounds();
  ASSERT_EQ(2u, sounds.size());
  EXPECT_EQ(start, sounds[0].tick);
  EXPECT_EQ(start + 150, sounds[1].tick);
  EXPECT_EQ(uint32_t(SND_FILENAME | SND_ASYNC), sounds[0].flags);
  // Compares just the last 13 characters, the length of the file name, because the folder depends
  // on the host.
  EXPECT_EQ(std::string("explosion.wav"),
            sounds[0].hostPath.substr(sounds[0].hostPath.size() - 13));
  EXPECT_EQ(start + 150, GameScreen::lastExplosionSound);

  // Every explosion is drawn, sound or not, each under its own id.
  ASSERT_EQ(4u, Data().explosions.size());
  EXPECT_EQ(4, Data().explosions.rbegin()->second.id);
  EXPECT_EQ(60, Data().explosions.rbegin()->second.y);
}

TEST_F(GameScreenTest, SoundOffStartsNothingAndKeepsTheLastSoundTime) {
  Data().soundOn = false;
  GameScreen::lastExplosionSound = 1234;
  Deliver(AsteroidDestroyedEvent(3, 70, 80));
  EXPECT_TRUE(platform::Sounds().empty());
  // Had the time been updated without a sound, switching sound back on could silence the next
  // explosion.
  EXPECT_EQ(1234u, GameScreen::lastExplosionSound);
  EXPECT_EQ(1u, Data().explosions.size());
}

TEST_F(GameScreenTest, FinishedExplosionsAreReportedOnlyWhilePlaying) {
  Explode(50, 60);
  // The reference stays valid while frames run, because a map doesn't move its entries and this
  // one is still there.
  const Animation& animation = Data().explosions.at(1).animation;
  // The limit of 1000 steps turns an animation that never ends into a failed assertion below
  // instead of an endless loop.
  for (int step = 0; step < 1000 && !animation.IsFinished(); ++step) {
    SetNow(Now() + 10);
    Frame();
    ASSERT_EQ(0, PostedSince(0)) << "reported while still playing";
  }
  ASSERT_TRUE(animation.IsFinished());
  // An open pause menu holds the report back, and closing it lets the next frame send it.
  Screen().pauseMenuOpen = true;
  Frame();
  EXPECT_EQ(0, PostedSince(0));
  Screen().pauseMenuOpen = false;
  Frame();
  ASSERT_EQ(ExplosionFinishedEvent::Type, PostedSince(0));
  EXPECT_EQ(1, static_cast<ExplosionFinishedEvent*>(Queue().back())->id);
}

TEST_F(GameScreenTest, SpritesGoOnlyToEntitiesThatStillExist) {
  Data().asteroids[5].id = 5;
  Deliver(AsteroidSpawnedEvent(5));
  // Asteroid 6 doesn't exist. Indexing the map with its id would create an empty record, which the
  // size check would notice.
  Deliver(AsteroidSpawnedEvent(6));
  EXPECT_EQ(1u, Data().asteroids.size());
  const Animation& given = Data().asteroids[5].animation;
  bool fromATemplate = false;
  // Any of the screen's asteroid animations will do; the test doesn't fix which one is picked.
  for (const Animation& kind : Screen().asteroidAnimations)
    fromATemplate |= !kind.frames.empty() && kind.frames == given.frames;
  EXPECT_TRUE(fromATemplate);

  Data().missiles[7].id = 7;
  Deliver(MissileLaunchedEvent(7));
  Deliver(MissileLaunchedEvent(8));
  EXPECT_EQ(1u, Data().missiles.size());
  // Missiles share the screen's one animation through a pointer, whereas each asteroid holds an
  // animation of its own.
  EXPECT_EQ(&Screen().missileAnimation, Data().missiles[7].sprite);
}

TEST_F(GameScreenTest, LevelCompleteOpensTheShop) {
  Deliver(LevelCompleteEvent());
  EXPECT_EQ(&game->shop, game->Current());
}

TEST_F(GameScreenTest, EndOfGameLeadsToTheResultOfItsMode) {
  // Seconds are cut, not rounded: 83999 ms gives 83 and 999 gives 0. Survival (mode 2) shows its
  // time whatever the health, Campaign and Time attack show their message only with health left,
  // and the unknown mode 0 changes nothing.
  struct Case {
    int mode, health, elapsed, destroyed;
    const wchar_t* message;  // null: the game-over slide, empty: stay
  } const cases[] = {
      {2, 0, 83999, 5, L"You survived for 83 seconds"},
      {2, 60, 999, 5, L"You survived for 0 seconds"},
      {1, 30, 0, 0, L"You have saved the Earth"},
      {1, 0, 0, 0, nullptr},
      {3, 10, 20000, 7, L"Asteroids destroyed: 7"},
      {3, 0, 12000, 7, nullptr},
      {0, 50, 0, 0, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " health " << c.health);
    game->app->SetScreen("GAME");
    // Emptied so that a text left by an earlier row can't satisfy this one.
    Data().messageScreen.message = L"";
    Data().mode = c.mode;
    Data().player.health = c.health;
    Data().elapsed = c.elapsed;
    Data().destroyed = c.destroyed;
    Deliver(GameEndedEvent());
    // The null test has to come first, because the next branch reads the first character.
    if (c.message == nullptr) {
      EXPECT_EQ(&Data().transitionScreen, game->Current());
      EXPECT_EQ(&Screen(), Data().transitionScreen.fromScreen);
      EXPECT_EQ(&game->gameOver, Data().transitionScreen.toScreen);
    } else if (*c.message == 0) {
      EXPECT_EQ(&Screen(), game->Current());
    } else {
      EXPECT_EQ(&Data().messageScreen, game->Current());
      EXPECT_EQ(c.message, Data().messageScreen.message);
      EXPECT_EQ(&game->mainMenu, Data().messageScreen.nextScreen);
    }
  }
}

TEST_F(GameScreenTest, EveryActivationEndsAPause) {
  Screen().OnStylusDown(230, 300);
  // The screen is already the current one, yet setting it again still counts as an activation.
  game->app->SetScreen("GAME");
  EXPECT_FALSE(Screen().pauseMenuOpen);
  EXPECT_EQ(ResumeEvent::Type, Queue().back()->type);
}

}  // namespace
