// Hardware keys: where they end the game and where they do nothing.
#include <gtest/gtest.h>

#include "SimRun.h"
#include "Menus.h"
#include "TestPlayer.h"

using namespace scenario;

namespace {

const int kEnter = 13;

std::string Key(const char* command) { return std::string(command) + " " + std::to_string(kEnter); }

// The game ran until `at` (a few frames' grace) and no further.
void ExpectEndedAt(const SimRun& run, uint32_t at) {
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_GE(run.VirtualMs(), at);
  EXPECT_LE(run.VirtualMs(), at + 5) << run.out;
}

TEST(KeyScenario, MainMenuQuitsWhenTheKeyIsReleased) {
  Script script;
  script.At(kMenuShown, Key("keydown")).At(2000, Key("keyup")).End(5000);
  ExpectEndedAt(RunGameSim(script), 2000);
}

TEST(KeyScenario, AnyKeyDuringPlayQuitsPausedOrNot) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "playing");
    Script script;
    uint32_t started = StartGame(script, kMenuShown, Survival, Easy);
    if (paused) script.Tap(started + 500, 225, 305);
    script.At(started + 1000, Key("keydown")).End(started + 5000);
    ExpectEndedAt(RunGameSim(script), started + 1000);
  }
}

TEST(KeyScenario, GameOverQuitsOnAKeyTheMessageScreenDoesNot) {
  struct Case {
    Mode mode;  // left alone, Time attack is lost and Survival shows its time
    bool quits;
  } const cases[] = {{TimeAttack, true}, {Survival, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    Script script;
    StartGame(script, kMenuShown, c.mode, Easy);
    script.End(120000);
    PlayerPolicy idle;
    idle.shoot = false;
    TestPlayer player(idle);
    script = player.Play(script);
    const uint32_t ended = player.Seen().gameEnded;
    ASSERT_NE(0u, ended);
    // Well after the game-over screen has risen.
    const uint32_t pressed = ended + 1000;
    script.At(pressed, Key("key")).End(pressed + 2000);
    ExpectEndedAt(RunGameSim(script), c.quits ? pressed : pressed + 2000);
  }
}

}  // namespace
