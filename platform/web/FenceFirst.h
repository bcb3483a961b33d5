// Read ahead of the fence in the web build only: emscripten's C++ library
// reaches <chrono> and <thread> from <memory> and <functional>, so their
// declarations must be in before the fence turns those names into errors.
// A use of them in the game's own code still fails.
#pragma once

#include <chrono>
#include <memory>
#include <thread>
