#!/usr/bin/env bash
# The backend options on a configure that finds no library: AUTO leaves out
# what cannot be built and says so; ON for what cannot be built stops the
# configure and names what is missing.
#
# usage: build_options.sh SOURCE_DIR CXX_COMPILER WORK_FOLDER
set -euo pipefail
source=$1
compiler=$2
work=$3
failures=0

# configure EXPECTED_STATUS TEXT [CMAKE_ARGUMENTS...]: a fresh configure with
# pkg-config (how the build finds SDL) turned off exits as expected and says
# TEXT.
configure() {
  local expected=$1 text=$2
  shift 2
  rm -rf "$work"
  local status=0
  cmake -S "$source" -B "$work" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DSKYFALL_TESTS=OFF -DSKYFALL_BENCH=OFF \
    -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM="$source" "$@" >"$work.out" 2>&1 || status=$?
  # CMake wraps its messages: read them as one line.
  if [ "$status" -ne "$expected" ] || ! tr -s ' \n' ' ' <"$work.out" | grep -qF "$text"; then
    echo "FAIL: $* exited $status (wanted $expected) without saying: $text" >&2
    cat "$work.out" >&2
    failures=$((failures + 1))
  fi
}

configure 0 "Left out: the desktop window (bin/game), which needs what this build lacks: SDL2 (libsdl2-dev), SDL2_image (libsdl2-image-dev)"
configure 1 "SKYFALL_DESKTOP is ON, but the desktop window (bin/game) needs what this build lacks: SDL2 (libsdl2-dev), SDL2_image (libsdl2-image-dev)" -DSKYFALL_DESKTOP=ON
configure 1 "SKYFALL_WEB is ON, but the web page (bin/skyfall.html) needs what this build lacks: emscripten as the toolchain" -DSKYFALL_WEB=ON
configure 0 "Generating done" -DSKYFALL_DESKTOP=OFF -DSKYFALL_SIM=OFF
rm -rf "$work" "$work.out"
[ "$failures" -eq 0 ] || exit 1
echo "build options: every configure as expected"
