#!/usr/bin/env bash
# From a real click to the missile on screen, on the desktop window under
# Xvfb at 3x: an XTest press in a Survival game, then the window's pixels
# read every 0.3 ms until the missile shows (tools/click_latency). Prints
# every figure and their median, least and most; compare with the browser's
# in tests/web/measure.mjs. Pin it (CPU=N) on a shared machine.
#
# usage: bench/latency/measure.sh [BUILD_FOLDER] [CLICKS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
clicks=${2:-20}
GAME=$build/bin/game
CLOSE_WINDOW=$build/tools/close_window
CLICK_LATENCY=$build/tools/click_latency
source "$root/tests/e2e/xsession.sh"
require_tools Xvfb xdotool xwininfo
[ -x "$GAME" ] && [ -x "$CLOSE_WINDOW" ] && [ -x "$CLICK_LATENCY" ] ||
  fail "build the game and its tools first (libxtst-dev): cmake --build $build"
start_measured_survival
# High in the sky, so that each missile leaves the band the tool watches.
"$CLICK_LATENCY" "$WINDOW" "$LEFT" "$TOP" "$SCALE" 120 40 "$clicks" >"$work/figures"
close_window
wait "$GAME_PID" || fail "the game did not end cleanly"
GAME_PID=

echo "scale ${SCALE}x, pinned: ${CPU:-no}, $(lscpu | sed -n 's/^Model name: *//p')"
echo "click to missile on screen (ms): $(tr '\n' ' ' <"$work/figures")"
sort -n "$work/figures" | awk '{ v[NR] = $1 } END {
  printf "median %.1f ms, least %.1f, most %.1f, %d clicks\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
