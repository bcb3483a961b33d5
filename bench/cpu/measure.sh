#!/usr/bin/env bash
# Plays the desktop game under Xvfb at 3x and reports what it costs the
# machine: the CPU share of one core in a busy Survival game (tapping the sky
# about four times a second), the same on a still screen (the pause menu,
# open and done sliding), how often the game's thread woke up in each (its
# voluntary context switches a second; a tap is three input events: move,
# press, lift), and afterwards the resident memory (now and at its peak) and
# the thread count. Rerun it after changes to the loop, the drawing or the
# presentation; pin it to one core (CPU=N) on a shared machine.
#
# usage: bench/cpu/measure.sh [BUILD_FOLDER] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-30}
GAME=$build/bin/game
CLOSE_WINDOW=$build/tools/close_window
source "$root/tests/e2e/xsession.sh"
require_tools Xvfb xdotool xwininfo
[ -x "$GAME" ] && [ -x "$CLOSE_WINDOW" ] || fail "build the game first: cmake --build $build"
start_measured_survival

share() {
  awk -v before="$1" -v after="$2" -v seconds="$3" \
    'BEGIN { printf "%.2f", 100 * (after - before) / seconds }'
}
status() { sed -n "s/^$1:[[:space:]]*//p" "/proc/$GAME_PID/status"; }
# The game thread's sleeps so far that it woke from.
wakeups() { status voluntary_ctxt_switches; }
per_second() { awk -v n="$1" -v seconds="$2" 'BEGIN { printf "%.0f", n / seconds }'; }

before=$(cpu_seconds "$GAME_PID")
woken=$(wakeups)
started=$(date +%s.%N)
begun=$SECONDS
taps=0
# Above the menus' rows, so that a game that ends meanwhile never picks one.
while ((SECONDS - begun < seconds)); do
  tap $((20 + RANDOM % 200)) $((30 + RANDOM % 80))
  taps=$((taps + 1))
  sleep 0.25
done
lasted=$(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { print to - from }')
playing=$(share "$before" "$(cpu_seconds "$GAME_PID")" "$lasted")
playing_wakeups=$(per_second $(($(wakeups) - woken)) "$lasted")
tap_rate=$(awk -v n="$taps" -v seconds="$lasted" 'BEGIN { printf "%.1f", n / seconds }')

open_pause_menu
sleep 1
before=$(cpu_seconds "$GAME_PID")
woken=$(wakeups)
sleep "$seconds"
still=$(share "$before" "$(cpu_seconds "$GAME_PID")" "$seconds")
still_wakeups=$(per_second $(($(wakeups) - woken)) "$seconds")
rss=$(status VmRSS)
peak=$(status VmHWM)
threads=$(status Threads)
close_window
wait "$GAME_PID" || fail "the game did not end cleanly"
GAME_PID=

echo "scale ${SCALE}x, ${seconds} s each, $(lscpu | sed -n 's/^Model name: *//p')"
echo "pinned: ${CPU:-no}"
echo "CPU in a Survival game: ${playing}% of one core, ${playing_wakeups} wake-ups/s (${tap_rate} taps/s)"
echo "CPU on a still screen:  ${still}% of one core, ${still_wakeups} wake-ups/s"
echo "resident memory: $rss (peak $peak); threads: $threads"
