// Writes the manual page's OPTIONS section, from the game's own table of
// options, into the file named.
#include <fstream>
#include <iostream>

#include "platform/commandline.h"
#include "platform/desktop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: manual-options OUTPUT\n";
    return 2;
  }
  platform::desktop::GameArguments unused;
  std::ofstream out(argv[1]);
  out << platform::process::ManualOptions(platform::desktop::GameCommandLine(unused));
  out.close();
  return out ? 0 : 1;
}
