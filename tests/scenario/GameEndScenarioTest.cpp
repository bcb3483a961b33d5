// How games end: a lost one under the rising game-over screen, the others
// with their result line, and each back to the main menu.
#include <gtest/gtest.h>

#include "SimRun.h"
#include "Menus.h"
#include "Pictures.h"
#include "TestPlayer.h"

using namespace scenario;

namespace {

const std::vector<std::wstring> kNoResume{L"New game", L"Sound off", L"Exit"};

// A game started from the menus and played by the player to its end.
struct PlayedGame {
  PlayedGame(Mode mode, bool shoot, uint32_t length) {
    started = StartGame(script, kMenuShown, mode, Easy);
    script.End(length);
    PlayerPolicy policy;
    policy.shoot = shoot;
    TestPlayer player(policy);
    script = player.Play(script);
    ended = player.Seen().gameEnded;
  }
  Script script;
  uint32_t started = 0;
  uint32_t ended = 0;
};

// The text n fits: the first of 0..last whose picture matches, or -1.
template <class MakePicture>
int FindNumber(const Picture& shot, int last, MakePicture picture) {
  for (int n = 0; n <= last; ++n)
    if (Differences(picture(n), shot) == 0) return n;
  return -1;
}

TEST(GameEndScenario, LostGameSlidesTheGameOverScreenUpThenLeadsToTheMenu) {
  // Time attack on Easy, nobody shooting: the Earth falls before the time.
  PlayedGame game(TimeAttack, false, 40000);
  ASSERT_NE(0u, game.ended) << "the game did not end";
  Script script = game.script;
  script.Shot(game.ended + 100, "rising.png");
  script.Shot(game.ended + 400, "over.png");
  script.Tap(game.ended + 500, 120, 300);
  script.Shot(game.ended + 1000, "menu.png");
  script.End(game.ended + 1200);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  const Picture over = GameOverPicture();
  EXPECT_EQ(0, Differences(over, run.Shot("over.png")));
  // 100 ms in, the picture's top edge has risen about 100 pixels; above it
  // the battle stands.
  Picture rising = run.Shot("rising.png");
  ASSERT_FALSE(rising.Empty());
  int top = -1;
  for (int edge = 200; edge <= 240 && top < 0; ++edge) {
    bool fits = true;
    for (int y = edge; y < 320 && fits; ++y)
      for (int x = 0; x < 240 && fits; ++x) fits = rising.At(x, y) == over.At(x, y - edge);
    if (fits) top = edge;
  }
  EXPECT_GE(top, 0) << "no part of the game-over screen has risen";
  EXPECT_GT(Differences(over, rising, {0, 0, 240, 200}), 10000);

  EXPECT_EQ(0, Differences(MainMenuPicture(kNoResume), run.Shot("menu.png")));
}

TEST(GameEndScenario, TimeAttackRunsOutWithTheNumberDestroyed) {
  PlayedGame game(TimeAttack, true, 40000);
  ASSERT_NE(0u, game.ended) << "the game did not end";
  Script script = game.script;
  script.Shot(game.ended + 300, "message.png");
  script.Tap(game.ended + 500, 120, 300);
  script.Shot(game.ended + 1000, "menu.png");
  script.End(game.ended + 1200);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  Picture message = run.Shot("message.png");
  int destroyed = FindNumber(message, 200, [](int n) {
    return MessagePicture(L"Asteroids destroyed: " + std::to_wstring(n));
  });
  EXPECT_GT(destroyed, 0) << "no Time attack result on the screen";
  // Time over: nothing to resume.
  EXPECT_EQ(0, Differences(MainMenuPicture(kNoResume), run.Shot("menu.png")));
}

TEST(GameEndScenario, SurvivalEndsWithTheSecondsSurvived) {
  PlayedGame game(Survival, false, 120000);
  ASSERT_NE(0u, game.ended) << "the game did not end";
  Script script = game.script;
  script.Shot(game.ended + 300, "message.png");
  script.End(game.ended + 500);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  int seconds = FindNumber(run.Shot("message.png"), 120, [](int n) {
    return MessagePicture(L"You survived for " + std::to_wstring(n) + L" seconds");
  });
  EXPECT_NEAR(static_cast<int>(game.ended - game.started) / 1000, seconds, 1);
}

}  // namespace
