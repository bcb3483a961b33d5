#!/usr/bin/env bash
# Plays the desktop game under Xvfb for a while (a minute unless told
# otherwise), tapping the sky about four times a second, and reports the CPU
# time the game's process used meanwhile. Rerun it after changes to the loop,
# the drawing or the presentation.
#
# usage: bench/cpu/measure.sh [BUILD_FOLDER] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
GAME=$build/bin/game
CLOSE_WINDOW=$build/tools/close_window
source "$root/tests/e2e/xsession.sh"
require_tools Xvfb xdotool xwininfo
[ -x "$GAME" ] && [ -x "$CLOSE_WINDOW" ] || fail "build the game first: cmake --build $build"

work=$(mktemp -d)
GAME_PID=
trap 'stop_process "$GAME_PID"; stop_x; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
start_x "$work"

(cd "$work" && exec "$GAME") &
GAME_PID=$!
find_window "$GAME_PID"
start_campaign

before=$(cpu_seconds "$GAME_PID")
started=$SECONDS
taps=0
# Above the menus' rows, so that a game that ends meanwhile never picks one.
while ((SECONDS - started < seconds)); do
  tap $((20 + RANDOM % 200)) $((30 + RANDOM % 80))
  taps=$((taps + 1))
  sleep 0.25
done
after=$(cpu_seconds "$GAME_PID")
close_window
wait "$GAME_PID" || fail "the game did not end cleanly"
GAME_PID=

awk -v before="$before" -v after="$after" -v seconds="$seconds" -v taps="$taps" \
  'BEGIN { used = after - before
           printf "CPU: %.2f s in %d s of play (%d taps): %.1f%% of one core\n",
                  used, seconds, taps, 100 * used / seconds }'
