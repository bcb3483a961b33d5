// The window leaving the foreground in the middle of a game: the game pauses
// as the menu button pauses it, and the player comes back to the battle as
// it was.
#include <gtest/gtest.h>

#include <string>

#include "SimRun.h"
#include "Menus.h"
#include "Pictures.h"

using namespace scenario;

namespace {

const int kMenuButtonX = 225, kMenuButtonY = 305;
const uint32_t kAway = 8000;

struct Case {
  Mode mode;
  uint32_t startTick;  // 0: the usual power-on
};

class FocusScenario : public ::testing::TestWithParam<Case> {
 protected:
  // A game of the case's mode, left 2.5 s in: through the menu button, or
  // through the window losing the foreground for 8 s.
  SimRun Play(bool focusLost) {
    Script script;
    const uint32_t left = StartGame(script, kMenuShown, GetParam().mode, Easy) + 2500;
    uint32_t back = left;
    if (focusLost) {
      script.At(left, "focus off");
      back = left + kAway;
      script.At(back, "focus on");
    } else {
      script.Tap(left, kMenuButtonX, kMenuButtonY);
    }
    script.Shot(back + 1000, "paused.png");
    script.Tap(back + 1100, 120, RowY(2, 0));  // "Resume"
    script.Shot(back + 1100 + 2000, "resumed.png");
    script.End(back + 1100 + 2100);
    std::vector<std::string> options;
    if (GetParam().startTick != 0) options = {"--start-tick", std::to_string(GetParam().startTick)};
    return RunGameSim(script, options);
  }
};

TEST_P(FocusScenario, TheBattleWaitsUnderThePauseMenu) {
  SimRun pressed = Play(false);
  SimRun away = Play(true);
  ASSERT_EQ(0, pressed.status) << pressed.err;
  ASSERT_EQ(0, away.status) << away.err;
  ASSERT_FALSE(away.Shot("paused.png").Empty());
  // Back after 8 s: the pause menu over the battle, its clock, health, money
  // and every asteroid where the menu button would have left them.
  EXPECT_EQ(0, Differences(pressed.Shot("paused.png"), away.Shot("paused.png")));
  // Two seconds after "Resume" the clock still tells the same game time.
  EXPECT_EQ(0, Differences(pressed.Shot("resumed.png"), away.Shot("resumed.png"), {0, 0, 240, 12}));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FocusScenario,
                         ::testing::Values(Case{Campaign, 0}, Case{Survival, 0},
                                           Case{TimeAttack, 0},
                                           // The tick count wraps while the window is away.
                                           Case{Survival, 0xFFFFFFFFu - 5500}));

// The machine asleep for 5 s in the middle of a game, and the window found
// in the background on waking: the pause starts at the last frame before the
// sleep, exactly as if the menu button had been tapped there.
TEST(FocusScenarioAsleep, AFocusLossAfterAGapInFramesPausesAtTheLastFrame) {
  const uint32_t kAsleep = 5000;
  Script pressed, slept;
  const uint32_t left = StartGame(pressed, kMenuShown, Survival, Easy) + 2500;
  StartGame(slept, kMenuShown, Survival, Easy);
  pressed.Tap(left, kMenuButtonX, kMenuButtonY);
  const uint32_t back = left + kAsleep + kAway;
  slept.At(left + kAsleep, "focus off").At(back, "focus on");
  for (Script* script : {&pressed, &slept}) {
    script->Shot(back + 1000, "paused.png");
    script->Tap(back + 1100, 120, RowY(2, 0));  // "Resume"
    script->Shot(back + 1100 + 2000, "resumed.png");
    script->End(back + 1100 + 2100);
  }
  SimRun menu = RunAsleep(pressed, 0, 0);
  SimRun asleep = RunAsleep(slept, left, kAsleep);
  ASSERT_EQ(0, menu.status) << menu.err;
  ASSERT_EQ(0, asleep.status) << asleep.err;
  ASSERT_FALSE(asleep.Shot("paused.png").Empty());
  EXPECT_EQ(0, Differences(menu.Shot("paused.png"), asleep.Shot("paused.png")));
  EXPECT_EQ(0, Differences(menu.Shot("resumed.png"), asleep.Shot("resumed.png"), {0, 0, 240, 12}));
}

// Menus do not pause and need no resuming: the main menu takes a tap as soon
// as the window is back.
TEST(FocusScenarioMenus, TheMainMenuIsAsItWas) {
  Script script;
  script.Shot(kMenuShown, "before.png");
  script.At(kMenuShown, "focus off");
  script.At(kMenuShown + kAway, "focus on");
  script.Shot(kMenuShown + kAway + 100, "after.png");
  script.End(kMenuShown + kAway + 200);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ(0, Differences(run.Shot("before.png"), run.Shot("after.png")));
}

}  // namespace
