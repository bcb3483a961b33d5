#!/usr/bin/env bash
# A real desktop game under Xvfb, played with real X input and recorded,
# Escape's pause and the keys that no longer end it included, is replayed by
# game-sim to the bit; then shown again in a window with --play, which
# Escape ends. With --device-keys, Escape ends a game instead.
#
# usage: desktop_replay.sh GAME CLOSE_WINDOW GAME_SIM OUTPUT_FOLDER
set -euo pipefail
GAME=$(readlink -f "$1")
CLOSE_WINDOW=$(readlink -f "$2")
GAME_SIM=$(readlink -f "$3")
OUT=$(readlink -f "$4")
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool xwininfo

rm -rf "$OUT"
mkdir -p "$OUT"
export XDG_RUNTIME_DIR="$OUT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
GAME_PID=
cleanup() {
  stop_process "$GAME_PID"
  stop_x
}
trap cleanup EXIT
start_x "$OUT"


echo "== a Campaign on the desktop, recorded"
(cd "$OUT" && exec "$GAME" --record replay.txt) &
GAME_PID=$!
find_window "$GAME_PID"
start_campaign
for point in "40 200" "200 180" "120 240" "80 160" "160 220"; do
  tap $point
  sleep 0.3
done
xdotool key --window "$WINDOW" Escape
sleep 0.3
xdotool key --window "$WINDOW" Down Return F1
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "a key ended the game"
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the recorded game exited with $STATUS"
tail -n 1 "$OUT/replay.txt" | grep -qx end || fail "the replay has no end mark"
grep -q "down:" "$OUT/replay.txt" || fail "no tap was recorded"
grep -q " focuslost focusgained" "$OUT/replay.txt" ||
  fail "Escape's pause was not recorded"
! grep -Eq "keydown|keyup" "$OUT/replay.txt" || fail "a key reached the game"

echo "== replayed by game-sim: it matches"
status=0
timeout "$STEP_LIMIT" "$GAME_SIM" --replay "$OUT/replay.txt" >"$OUT/sim-out.txt" 2>"$OUT/sim-err.txt" ||
  status=$?
[ "$status" = 0 ] || fail "game-sim exit $status: $(cat "$OUT/sim-out.txt" "$OUT/sim-err.txt")"
grep -q "^replay matches: [1-9][0-9]* frames" "$OUT/sim-out.txt" ||
  fail "no match: $(cat "$OUT/sim-out.txt")"
cat "$OUT/sim-out.txt"

echo "== with --device-keys the keys are the handheld's: Escape ends a game"
(cd "$OUT" && exec "$GAME" --device-keys) &
GAME_PID=$!
find_window "$GAME_PID"
start_campaign
xdotool key --window "$WINDOW" Escape
wait_for_end
[ "$STATUS" = 0 ] || fail "the game with the handheld's keys exited with $STATUS"

echo "== watched with --play; Escape ends it"
(cd "$OUT" && exec "$GAME" --play replay.txt >play-out.txt 2>play-err.txt) &
GAME_PID=$!
find_window "$GAME_PID"
sleep 1
xdotool key --window "$WINDOW" Escape
wait_for_end
[ "$STATUS" = 0 ] || fail "--play exited with $STATUS: $(cat "$OUT/play-err.txt")"
grep -q "^replay stopped at frame [0-9]* (tick [0-9]*): stopped by the viewer" "$OUT/play-out.txt" ||
  fail "--play said: $(cat "$OUT/play-out.txt" "$OUT/play-err.txt")"
echo "PASS"
