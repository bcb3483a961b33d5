#!/usr/bin/env bash
# Plays the desktop game under Xvfb at 3x and reports what it costs the
# machine, with the idle beat and without it (SKYFALL_IDLE_BEAT=0, every
# refresh drawn however still the screen) side by side, in interleaved
# rounds: the CPU share of one core on the still main menu (slid in and left
# alone), in a busy Survival game (tapping the sky about four times a
# second) and on the pause menu (open and done sliding), how often the
# process woke up in each (the voluntary context switches a second of all
# its threads; a tap is three input events: move, press, lift), and the
# resident memory and thread count at the end of a round. Medians of the
# rounds, and each round's figure. Then what one wait for a refresh costs
# (tools/wait_cost, 60 a second with a window open): SDL's wait for events,
# a poll() on the X connection, a bare timer. Rerun it after changes to the
# loop, the drawing or the presentation; pin it to one core (CPU=N) on a
# shared machine.
#
# usage: bench/cpu/measure.sh [BUILD_FOLDER] [SECONDS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
GAME=$build/bin/game
CLOSE_WINDOW=$build/tools/close_window
WAIT_COST=$build/tools/wait_cost
source "$root/tests/e2e/xsession.sh"
require_tools Xvfb xdotool xwininfo
[ -x "$GAME" ] && [ -x "$CLOSE_WINDOW" ] && [ -x "$WAIT_COST" ] ||
  fail "build the game first: cmake --build $build"
start_measured_x

# The sleeps so far that the game's threads woke from.
wakeups() {
  cat /proc/"$GAME_PID"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
status() { sed -n "s/^$1:[[:space:]]*//p" "/proc/$GAME_PID/status"; }

# Runs `$@` (or sleeps) while measuring: "CPU% wake-ups/s" into FIGURE.
measure() {
  local cpu woken started lasted
  cpu=$(cpu_seconds "$GAME_PID")
  woken=$(wakeups)
  started=$(date +%s.%N)
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  lasted=$(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { print to - from }')
  FIGURE=$(awk -v a="$cpu" -v b="$(cpu_seconds "$GAME_PID")" -v w="$woken" -v v="$(wakeups)" \
    -v s="$lasted" 'BEGIN { printf "%.2f %.1f", 100 * (b - a) / s, (v - w) / s }')
}

# Above the menus' rows, so that a game that ends meanwhile never picks one.
play() {
  local begun=$SECONDS
  while ((SECONDS - begun < seconds)); do
    tap $((20 + RANDOM % 200)) $((30 + RANDOM % 80))
    sleep 0.25
  done
}

# One round of the game with the idle beat on (1) or off (0).
round() {
  local idle=$1
  (cd "$work" && SKYFALL_IDLE_BEAT=$idle exec "${PIN[@]}" "$GAME") 2>"$work/stderr" &
  GAME_PID=$!
  find_window "$GAME_PID"
  sleep "$MENU_SLIDE"
  sleep 1
  measure
  echo "$idle menu $FIGURE" >>"$work/figures"
  start_survival
  measure play
  echo "$idle play $FIGURE" >>"$work/figures"
  open_pause_menu
  sleep 1
  measure
  echo "$idle pause $FIGURE" >>"$work/figures"
  echo "$idle memory $(status VmRSS | tr -d ' ') $(status Threads)" >>"$work/figures"
  close_window
  wait "$GAME_PID" || fail "the game did not end cleanly"
  GAME_PID=
}

for ((n = 0; n < rounds; n++)); do
  round 1
  round 0
done
for ((n = 0; n < rounds; n++)); do
  for way in sdl x timer; do
    echo "$way wait $("${PIN[@]}" "$WAIT_COST" "$way" 5 60)" >>"$work/figures"
  done
done

echo "scale ${SCALE}x, medians of $rounds rounds of ${seconds} s, pinned: ${CPU:-no}," \
  "$(lscpu | sed -n 's/^Model name: *//p')"
# The median of a column of the figures of one mode and place, with the rounds.
report() {
  awk -v idle="$1" -v place="$2" -v column="$3" '$1 == idle && $2 == place { v[++n] = $column }
    END {
      line = ""
      for (i = 1; i <= n; i++) line = line (i > 1 ? ", " : "") v[i]
      for (i = 1; i <= n; i++)
        for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%s (%s)", v[int((n + 1) / 2)], line
    }' "$work/figures"
}
for place in menu play pause; do
  for idle in 1 0; do
    label=$([ "$idle" = 1 ] && echo "idle beat" || echo "every refresh")
    printf '%-5s %-13s CPU %% of one core: %s; wake-ups/s: %s\n' "$place" "$label" \
      "$(report "$idle" "$place" 3)" "$(report "$idle" "$place" 4)"
  done
done
for idle in 1 0; do
  echo "resident memory, threads (idle beat $idle): $(awk -v idle="$idle" \
    '$1 == idle && $2 == "memory" { printf "%s%s %s", (n++ ? "; " : ""), $3, $4 }' "$work/figures")"
done
echo "one wait for a refresh, 60 a second, µs of CPU: SDL's $(report sdl wait 3);" \
  "the X connection's $(report x wait 3); a bare timer's $(report timer wait 3)"
