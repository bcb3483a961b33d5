// Where the popup menu's rows are, and the taps that lead through the main
// menu into a game.
#pragma once

#include <cstdint>

#include "SimRun.h"

namespace scenario {

// The middle of row i of a menu of n rows.
inline int RowY(int rows, int i) { return 160 - 15 * rows + 30 * i + 15; }

enum Mode { Campaign = 0, Survival = 1, TimeAttack = 2 };
enum Difficulty { Easy = 0, Medium = 1, Hard = 2 };

// Each menu slides out in 300 ms and the next slides in in 300 ms more.
const uint32_t kMenuStep = 700;

// Taps "New game", the mode and the difficulty, the first at `at`, on a main
// menu that offers "Resume" or not. The answer is when the game screen has
// taken over.
inline uint32_t StartGame(Script& script, uint32_t at, Mode mode, Difficulty difficulty,
                          bool resumeOffered = false) {
  script.Tap(at, 120, RowY(resumeOffered ? 4 : 3, resumeOffered ? 1 : 0));
  script.Tap(at + kMenuStep, 120, RowY(3, mode));
  script.Tap(at + 2 * kMenuStep, 120, RowY(3, difficulty));
  return at + 2 * kMenuStep + 310;
}

// The main menu is shown 300 ms after power-on.
const uint32_t kMenuShown = 400;

}  // namespace scenario
