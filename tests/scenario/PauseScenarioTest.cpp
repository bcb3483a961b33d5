// Leaving the battle for a while, through the pause menu or the main menu,
// and finding it where it was.
#include <gtest/gtest.h>

#include "SimRun.h"
#include "Menus.h"
#include "Pictures.h"

using namespace scenario;

namespace {

const Region kClock{80, 0, 160, 12};
const int kMenuButtonX = 225, kMenuButtonY = 305;

class PauseScenario : public ::testing::Test {
 protected:
  // A Survival game on Easy that reads 00:02 on its clock at `paused`.
  void SetUp() override {
    started = StartGame(script, kMenuShown, Survival, Easy);
    paused = started + 2500;
    script.Shot(paused, "before.png");
    script.Tap(paused, kMenuButtonX, kMenuButtonY);
    clock = BackgroundPicture(L"00:02");
  }

  Script script;
  uint32_t started = 0;
  uint32_t paused = 0;
  Picture clock;
};

TEST_F(PauseScenario, PauseMenuResumesTheGameWhereItStopped) {
  script.Shot(paused + 1000, "paused.png");
  script.Shot(paused + 2000, "still.png");
  script.Tap(paused + 2100, 120, RowY(2, 0));  // "Resume"
  script.Shot(paused + 2100 + 600, "resumed.png");
  script.End(paused + 3000);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  Picture pausedShot = run.Shot("paused.png");
  Picture resumed = run.Shot("resumed.png");
  ASSERT_FALSE(resumed.Empty());
  EXPECT_EQ(0, Differences(clock, run.Shot("before.png"), kClock));
  // While the menu is up the battle stands still, its clock at 00:02.
  EXPECT_EQ(0, Differences(clock, pausedShot, kClock));
  EXPECT_EQ(0, Differences(pausedShot, run.Shot("still.png")));
  // Its two rows cover the middle of the battle.
  EXPECT_GT(Differences(run.Shot("before.png"), pausedShot, {0, 130, 240, 190}), 2000);
  // 600 ms of play after the pause: not yet three seconds.
  EXPECT_EQ(0, Differences(clock, resumed, kClock));
}

TEST_F(PauseScenario, MainMenuOffersResumeAndTheGameGoesOnFromThere) {
  script.Tap(paused + 600, 120, RowY(2, 1));  // "Main menu"
  script.Shot(paused + 600 + 700, "menu.png");
  script.Tap(paused + 5000, 120, RowY(4, 0));  // "Resume"
  script.Shot(paused + 5000 + 600, "resumed.png");
  script.End(paused + 6000);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  EXPECT_EQ(0, Differences(MainMenuPicture({L"Resume", L"New game", L"Sound off", L"Exit"}),
                           run.Shot("menu.png")));
  // Paused at 2.5 s, back for 300 ms after the slide: still 00:02.
  EXPECT_EQ(0, Differences(clock, run.Shot("resumed.png"), kClock));
}

// With the pause menu already up, the machine sleeping or the window going
// away and back changes nothing: the same one menu waits, and "Resume" takes
// the battle on from where the menu button stopped it.
TEST_F(PauseScenario, ASleepOrALeaveUnderThePauseMenuChangesNothing) {
  const uint32_t away = paused + 1500, back = away + 5000;
  script.Shot(back + 500, "menu.png");
  script.Tap(back + 600, 120, RowY(2, 0));  // "Resume"
  script.Shot(back + 600 + 2000, "resumed.png");
  script.End(back + 600 + 2100);
  Script leaving = script;
  leaving.At(away, "focus off").At(back, "focus on");
  SimRun undisturbed = RunAsleep(script, 0, 0);
  ASSERT_EQ(0, undisturbed.status) << undisturbed.err;
  ASSERT_FALSE(undisturbed.Shot("menu.png").Empty());
  struct Case {
    const char* why;
    SimRun run;
  } cases[] = {
      {"asleep", RunAsleep(script, away, back - away)},
      {"away", RunAsleep(leaving, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(0, c.run.status) << c.run.err;
    EXPECT_EQ(0, Differences(undisturbed.Shot("menu.png"), c.run.Shot("menu.png")));
    EXPECT_EQ(0, Differences(undisturbed.Shot("resumed.png"), c.run.Shot("resumed.png"), kClock));
  }
}

}  // namespace
