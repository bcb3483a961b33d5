// game-sim: the game on the simulated device (see GameSim.h); "--version"
// says which release it is.
#include <iostream>
#include <string>

#include "GameSim.h"
#include "platform/core.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "game-sim " SKYFALL_VERSION "\n";
    return 0;
  }
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return platform::sim::GameSimMain(arguments, std::cin, std::cout, std::cerr, platform::RunGame);
}
