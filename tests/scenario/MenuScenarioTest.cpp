// The main menu as the player meets it: sliding in at power-on, leading into
// each mode, switching the sound.
#include <gtest/gtest.h>

#include "SimRun.h"
#include "Menus.h"
#include "Pictures.h"

using namespace scenario;

namespace {

const std::vector<std::wstring> kStartMenu{L"New game", L"Sound off", L"Exit"};

TEST(MenuScenario, MainMenuSlidesInAtPowerOnWithItsThreeRows) {
  Script script;
  script.Shot(150, "sliding.png").Shot(kMenuShown, "shown.png").End(1000);
  SimRun run = RunGameSim(script);
  ASSERT_EQ(0, run.status) << run.err;

  Picture shown = run.Shot("shown.png");
  ASSERT_FALSE(shown.Empty());
  EXPECT_EQ(0, Differences(MainMenuPicture(kStartMenu), shown));

  // Half way: the frame of 150 ms shows the slide of one of the last few
  // milliseconds before it.
  Picture sliding = run.Shot("sliding.png");
  int matched = -1;
  for (int offset = 40; offset <= 70 && matched < 0; ++offset)
    if (Differences(MainMenuPicture(kStartMenu, offset), sliding) == 0) matched = offset;
  EXPECT_GE(matched, 0) << "the frame at 150 ms is no stage of the slide";

  // The log of a whole run, from start-up to the end of the loop.
  std::string log = run.File("log.txt");
  EXPECT_EQ(0u, log.find("InitOpening display...\n")) << log;
  EXPECT_NE(std::string::npos, log.find("Main loop stopped")) << log;
}

TEST(MenuScenario, EachModeStartsFromTheMenusWithItsClock) {
  struct Case {
    Mode mode;
    Difficulty difficulty;
    const wchar_t* clock;  // 1.5 s into the game
  } const cases[] = {
      {Campaign, Easy, L""},
      {Survival, Medium, L"00:01"},
      {TimeAttack, Hard, L"0:19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    Script script;
    uint32_t started = StartGame(script, kMenuShown, c.mode, c.difficulty);
    script.Shot(started + 1500, "game.png").End(started + 2000);
    SimRun run = RunGameSim(script);
    ASSERT_EQ(0, run.status) << run.err;
    Picture game = run.Shot("game.png");
    ASSERT_FALSE(game.Empty());
    EXPECT_EQ(0, Differences(BackgroundPicture(c.clock), game, {80, 0, 160, 12}));
  }
}

TEST(MenuScenario, SoundOffRebuildsTheMenuAndSilencesTheGame) {
  // Survival on Easy, left alone: asteroids strike the Earth and explode.
  Script loud;
  uint32_t started = StartGame(loud, kMenuShown, Survival, Easy);
  loud.End(started + 12000);
  SimRun withSound = RunGameSim(loud, {"--trace", "trace.txt"});
  ASSERT_EQ(0, withSound.status) << withSound.err;
  std::string trace = withSound.File("trace.txt");
  int plays = 0;
  for (size_t at = trace.find(" PlaySoundW "); at != std::string::npos;
       at = trace.find(" PlaySoundW ", at + 1)) {
    ++plays;
    size_t end = trace.find('\n', at);
    EXPECT_NE(std::string::npos, trace.substr(at, end - at).find("explosion.wav"));
  }
  EXPECT_GT(plays, 0);
  EXPECT_EQ(plays, withSound.Sounds());

  Script quiet;
  quiet.Tap(kMenuShown, 120, RowY(3, 1));  // "Sound off"
  quiet.Shot(kMenuShown + kMenuStep, "menu.png");
  started = StartGame(quiet, kMenuShown + kMenuStep, Survival, Easy);
  quiet.End(started + 12000);
  SimRun silent = RunGameSim(quiet, {"--trace", "trace.txt"});
  ASSERT_EQ(0, silent.status) << silent.err;
  EXPECT_EQ(0, Differences(MainMenuPicture({L"New game", L"Sound on", L"Exit"}),
                           silent.Shot("menu.png")));
  EXPECT_EQ(0, silent.Sounds());
  EXPECT_EQ(std::string::npos, silent.File("trace.txt").find("PlaySoundW"));
}

}  // namespace
