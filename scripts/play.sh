#!/usr/bin/env bash
# Builds the game and opens its window. A fresh build folder leaves the
# tests and benchmarks out, so playing needs none of their packages; one
# that scripts/test.sh made keeps them, and only the game is built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
options=()
[ -f build/CMakeCache.txt ] || options=(-DCMAKE_BUILD_TYPE=Release -DSKYFALL_TESTS=OFF -DSKYFALL_BENCH=OFF)
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build --target skyfall_game
cd build/bin && exec ./game
