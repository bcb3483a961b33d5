#!/usr/bin/env bash
# cross.sh windows: the Windows build, cross-built here and proved under
# Wine. Installs Debian's mingw-w64 toolchain, Wine and NSIS (asking apt
# for what is missing), builds the libraries from Debian's sources once
# (scripts/windows-deps.sh, into build-windows/deps/prefix), builds
# game-sim.exe, game.exe and the test suites in build-windows/ with the
# artwork of the host build in build/ (made here if missing), runs the
# suites under Wine, plays the golden runs under Wine,
# which must match the host's to the bit, drives game.exe under Wine in an
# Xvfb display (tests/e2e/windows_window.sh), and makes the release (the
# zip and the installer, in build-windows/release/), which it installs and
# uninstalls in a fresh Wine prefix (tests/e2e/windows_installer.sh). Safe to run again: it installs only what
# is missing, and builds in place. SKYFALL_HOST_BUILD names another host
# build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross-host.sh
# wine64 runs the programs and wine puts its loader on the PATH; nasm
# assembles libjpeg-turbo's SIMD code, dpkg-dev unpacks the sources.
missing_packages g++-mingw-w64-x86-64-posix wine64 wine nsis nasm dpkg-dev
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

configure_host
# The host's game-sim plays the Windows recordings, and records for them.
cmake --build "$host" --target skyfall_artwork skyfall_game_sim

build=build-windows
bash scripts/windows-deps.sh "$build/deps/prefix"
# Wine's own folder for this build, made on the first start; no dialogs
# for the .NET and HTML runtimes the game never uses. The build runs the
# suites under it to list their tests.
export WINEPREFIX=$PWD/$build/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One Wine server for the builds and the suites, and the prefix's own
# processes with it, started here on no pipe of theirs: ones that a test
# started would hold that test's output open to their end, and CTest (or
# Ninja, for the build's listing of the tests) would wait on them.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
  -DSKYFALL_WINDOWS_DEPS="$PWD/$build/deps/prefix" -DCMAKE_BUILD_TYPE=Release \
  -DSKYFALL_SIM=ON -DSKYFALL_DESKTOP=ON -DSKYFALL_TESTS=ON -DSKYFALL_BENCH=OFF \
  -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM="$(cd "$host/bin" && pwd)" >/dev/null
cmake --build "$build"

echo "== the test suites under Wine"
# About one run in ten, one case under Wine fails at once with no output
# or hangs at a start of game-sim.exe, a different case each time, never
# the same twice running: the cases that failed are run once more, and the
# step fails only if one fails again. The first failure stays in the log.
if ! (cd "$build" && ctest --output-on-failure -j "$(nproc)"); then
  echo "== the cases that failed, once more"
  (cd "$build" && ctest --output-on-failure --rerun-failed)
fi
echo "== golden runs on Windows under Wine"
SKYFALL_EMULATOR=wine bash tests/golden/golden.sh check "$build/bin"
echo "== the same from a folder named outside Latin-1"
unicode="$build/testrun/Небесный-камнепад-日本"
rm -rf "$unicode" && mkdir -p "$unicode" && cp -r "$build/bin" "$unicode/"
SKYFALL_EMULATOR=wine bash tests/golden/golden.sh check "$unicode/bin"

echo "== game.exe under Wine in an X display"
# The helper that closes a window as a window manager would, built for the
# host.
g++ -O2 -o "$build/close_window" tests/e2e/CloseWindow.cpp -lX11
mkdir -p "$build/testrun"
bash tests/e2e/windows_window.sh "$build/bin" "$build/close_window" "$host/bin/game-sim" \
  "$build/testrun/windows_window"

echo "== the release: the zip and the installer"
cmake --build "$build" --target skyfall_windows_release
bash tests/e2e/windows_installer.sh "$build/release" "$build/close_window" \
  "$build/testrun/windows_installer"
echo "cross.sh: windows: golden runs match, game.exe plays under Wine, the installer installs and uninstalls"
