#!/usr/bin/env bash
# Builds everything and runs every test; the last lines are CTest's summary.
# With SANITIZE=1 the suite is built and run under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
# The browser tests join in where the web's tools are (installed unless
# SKYFALL_WEB=0): emscripten, Node with npm, Chromium, Firefox ESR, WebKitGTK.
[ "${SKYFALL_WEB:-1}" = 0 ] || bash scripts/deps.sh web
build=build
flags=(-DSKYFALL_TESTS=ON -DSKYFALL_BENCH=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
  build=build-sanitize
  flags+=(-DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
