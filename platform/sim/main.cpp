// game-sim: the game on the simulated device (see GameSim.h).
#include <iostream>
#include <string>
#include <vector>

#include "GameSim.h"
#include "platform/core.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return platform::sim::GameSimMain(arguments, std::cin, std::cout, std::cerr, platform::RunGame);
}
