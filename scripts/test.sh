#!/usr/bin/env bash
# Builds everything and runs every test; the last lines are CTest's summary.
# With SKYFALL_SANITIZE=1 the suite is built and run under AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of its own; with
# SKYFALL_SDL=0, in build-nosdl, where CMake sees no SDL: the simulator
# decodes with stb_image, and what needs SDL (the desktop, the benchmarks,
# the suites that read pictures with SDL2_image, the golden runs and the
# browser tests, which hold SDL2_image's pixels) is left out. Its artwork
# comes from build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The switch's old name would otherwise run the plain build and pass.
if [ -n "${SANITIZE:-}" ]; then
  echo "test.sh: SANITIZE is now SKYFALL_SANITIZE" >&2
  exit 2
fi
bash scripts/deps.sh test
# The browser tests join in where the web's tools are (installed unless
# SKYFALL_WEB_TOOLS=0): emscripten, Node with npm, Chromium, Firefox ESR,
# WebKitGTK.
[ "${SKYFALL_WEB_TOOLS:-1}" = 0 ] || bash scripts/deps.sh web
build=build
flags=(-DSKYFALL_TESTS=ON -DSKYFALL_BENCH=ON)
if [ "${SKYFALL_SANITIZE:-0}" = 1 ]; then
  build=build-sanitize
  flags+=(-DSKYFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
elif [ "${SKYFALL_SDL:-1}" = 0 ]; then
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja "${flags[@]}" >/dev/null
  cmake --build build --target skyfall_artwork >/dev/null
  build=build-nosdl
  # Without pkg-config, which is how the build finds SDL, there is none.
  flags=(-DSKYFALL_TESTS=ON -DSKYFALL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
         -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM="$PWD/build/bin")
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
