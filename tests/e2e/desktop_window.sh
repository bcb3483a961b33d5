#!/usr/bin/env bash
# The desktop game in a real X window, driven with real X input: the window's
# size and crispness, the menus, a running game, desktop shortcuts that must
# not end it, a second copy that is refused and raises the first, closing the
# window, a start without any display, and the display going away.
#
# usage: desktop_window.sh GAME CLOSE_WINDOW GAME_SIM OUTPUT_FOLDER
# The screenshots stay in OUTPUT_FOLDER for a look.
set -euo pipefail
GAME=$(readlink -f "$1")
CLOSE_WINDOW=$(readlink -f "$2")
GAME_SIM=$(readlink -f "$3")
OUT=$(readlink -f "$4")
source "$(dirname "$0")/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert compare display

rm -rf "$OUT"
mkdir -p "$OUT"/first "$OUT"/second "$OUT"/headless "$OUT"/sim
# A registry of copies of our own, apart from any game the user is running.
export XDG_RUNTIME_DIR="$OUT/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
GAME_PID=
COVER_PID=
cleanup() {
  stop_process "$COVER_PID"
  stop_process "$GAME_PID"
  stop_x
}
trap cleanup EXIT

shot() {
  import -window "$WINDOW" "$OUT/$1.png" || fail "no screenshot $1"
}
# Pixels that differ between two pictures of one size.
differing() {
  compare -metric AE -fuzz "${3:-0}%" "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 || true
}
# Whether the first window lies above the second (xwininfo lists the root's
# children top first).
above() {
  local list first second
  list=$(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' ')
  first=$(grep -n -x "$(printf '0x%x' "$1")" <<<"$list" | cut -d: -f1)
  second=$(grep -n -x "$(printf '0x%x' "$2")" <<<"$list" | cut -d: -f1)
  [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ]
}

start_x "$OUT"

echo "== no display: refused cleanly, with a hint on stderr"
status=0
(cd "$OUT/headless" && env -u DISPLAY -u WAYLAND_DISPLAY timeout "$STEP_LIMIT" "$GAME" 2>stderr.txt) ||
  status=$?
[ "$status" = 0 ] || fail "without a display the game exited with $status"
grep -q "^skyfall: no display: set DISPLAY or run under xvfb-run" "$OUT/headless/stderr.txt" ||
  fail "no hint on stderr: $(cat "$OUT/headless/stderr.txt")"
[ "$(cat "$OUT/headless/log.txt")" = "InitInit Failed" ] ||
  fail "log without a display: $(cat "$OUT/headless/log.txt")"
echo "== a recording that cannot be written fails the run, though the game ran as it could"
status=0
(cd "$OUT/headless" && env -u DISPLAY -u WAYLAND_DISPLAY timeout "$STEP_LIMIT" "$GAME" --record /dev/full 2>stderr.txt) ||
  status=$?
[ "$status" = 1 ] || fail "recording into a full disk, the game exited with $status"
grep -q "^skyfall: cannot write replay /dev/full: No space left on device" "$OUT/headless/stderr.txt" ||
  fail "a lost recording is not named: $(cat "$OUT/headless/stderr.txt")"

echo "== the window: the largest whole scale that fits 1280 x 1024"
(cd "$OUT/first" && exec "$GAME") &
GAME_PID=$!
find_window "$GAME_PID"
FIRST_WINDOW=$WINDOW
echo "== its identity: the class of the desktop entry, and the icon"
xprop -id "$WINDOW" WM_CLASS | grep -q '"skyfall", "skyfall"' || fail "$(xprop -id "$WINDOW" WM_CLASS)"
# Read whole before it is searched: grep -q stops at the first match, and
# the rest of the icon's numbers would then end xprop on a broken pipe.
icon=$(xprop -id "$WINDOW" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || fail "the window has no icon: $(head -c 200 <<<"$icon")"
[ "$WINDOW_WIDTH" = 720 ] && [ "$WINDOW_HEIGHT" = 960 ] ||
  fail "window is $WINDOW_WIDTH x $WINDOW_HEIGHT, not 3 x 240 x 320"

echo "== the main menu, exactly the device's frame at 3x"
sleep "$MENU_SLIDE"
shot menu
convert "$OUT/menu.png" -sample 240x320 "$OUT/menu-device.png"
convert "$OUT/menu-device.png" -sample 720x960 "$OUT/menu-blocks.png"
[ "$(differing menu menu-blocks)" = 0 ] || fail "the picture is not made of 3 x 3 blocks"
colours=$(convert "$OUT/menu.png" -format %k info:)
[ "$colours" -gt 16 ] || fail "the menu shows only $colours colours"
printf 'wait 1000\nshot %s\n' "$OUT/sim/menu.png" >"$OUT/sim/script.txt"
(cd "$OUT/sim" && timeout "$STEP_LIMIT" "$GAME_SIM" script.txt >/dev/null) ||
  fail "game-sim could not show the menu"
cp "$OUT/sim/menu.png" "$OUT/menu-sim.png"
[ "$(differing menu-device menu-sim 1)" = 0 ] || fail "the window does not show the device's menu"

echo "== into a campaign, firing at the sky"
start_campaign
shot game1
for point in "120 60" "60 100" "180 140" "120 200"; do
  tap $point
  sleep 0.2
done
shot game2
[ "$(differing menu game1)" != 0 ] || fail "the game did not start"
[ "$(differing game1 game2)" != 0 ] || fail "the game does not move"

echo "== desktop shortcuts do not reach the game (any key would end it)"
[ "$(xdotool getwindowfocus)" = "$WINDOW" ] || fail "the keys would not go to the game"
xdotool key alt+Tab ctrl+q super+d ctrl+alt+Escape
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "a desktop shortcut ended the game"
shot game3
[ "$(differing game2 game3)" != 0 ] || fail "the game stopped after the shortcuts"

# Another program's window over the whole screen: COVER, COVER_PID.
open_cover() {
  display -geometry +0+0 -size 1280x1024 xc:gray50 &
  COVER_PID=$!
  COVER=
  for tries in $(seq 100); do
    COVER=$(xdotool search --onlyvisible --name '^ImageMagick: ' 2>/dev/null | head -n 1 || true)
    [ -n "$COVER" ] && break
    sleep 0.1
  done
  [ -n "$COVER" ] || fail "no window to cover the game with"
}

echo "== leaving the window pauses the game; back, the pause menu waits"
# Away for less than the second after which a stalled loop pauses too.
open_cover
timeout "$STEP_LIMIT" xdotool windowfocus --sync "$COVER" || fail "the cover took no focus"
sleep 0.5
timeout "$STEP_LIMIT" xdotool windowraise "$WINDOW" windowfocus --sync "$WINDOW" ||
  fail "the game took no focus back"
stop_process "$COVER_PID"
COVER_PID=
sleep "$MENU_SLIDE"
shot back1
sleep 1
shot back2
[ "$(differing game3 back1)" != 0 ] || fail "no pause menu after coming back"
[ "$(differing back1 back2)" = 0 ] || fail "the game went on behind the pause menu"

echo "== a second copy, recording or playing too, is refused, brings the first forward and leaves its log alone"
# A replay of a run that held the claim, as any first copy's.
printf 'wait 100\n' >"$OUT/second/script.txt"
(cd "$OUT/second" && timeout "$STEP_LIMIT" "$GAME_SIM" --record run.txt script.txt >/dev/null) ||
  fail "game-sim could not record a run"
cp "$OUT/first/log.txt" "$OUT/second/first-log.txt"
for mode in "" "--record $OUT/second/recorded.txt" "--play $OUT/second/run.txt"; do
  open_cover
  above "$COVER" "$FIRST_WINDOW" || fail "the cover is not over the game"
  status=0
  # It ends within two seconds even when the first copy does not answer.
  # shellcheck disable=SC2086 # the mode is its option and its file
  (cd "$OUT/first" && timeout "$STEP_LIMIT" "$GAME" $mode >"$OUT/second/stdout.txt" 2>"$OUT/second/stderr.txt") ||
    status=$?
  [ "$status" = 0 ] || fail "the second copy ($mode) exited with $status"
  grep -q "^skyfall: already running; raised the other window" "$OUT/second/stderr.txt" ||
    fail "second copy ($mode) said: $(cat "$OUT/second/stderr.txt")"
  grep -q "this copy logged: InitInit Failed" "$OUT/second/stderr.txt" ||
    fail "second copy's ($mode) log: $(cat "$OUT/second/stderr.txt")"
  cmp -s "$OUT/first/log.txt" "$OUT/second/first-log.txt" ||
    fail "the second copy ($mode) touched the first one's log: $(cat -A "$OUT/first/log.txt")"
  for tries in $(seq 50); do
    above "$FIRST_WINDOW" "$COVER" && break
    sleep 0.1
  done
  above "$FIRST_WINDOW" "$COVER" || fail "the first copy was not raised ($mode)"
  stop_process "$COVER_PID"
  COVER_PID=
done
grep -q "^replay stopped at frame 0 (tick [0-9]*): the game is running" "$OUT/second/stdout.txt" ||
  fail "the refused replay said: $(cat "$OUT/second/stdout.txt")"

echo "== closing the window ends the game cleanly"
WINDOW=$FIRST_WINDOW
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the game exited with $STATUS after its window closed"
[ "$(tail -c 17 "$OUT/first/log.txt")" = "Main loop stopped" ] ||
  fail "log does not end with the loop: $(cat "$OUT/first/log.txt")"

echo "== the display goes away: the game ends at once and says so"
(cd "$OUT/first" && exec "$GAME" 2>"$OUT/first/stderr.txt") &
GAME_PID=$!
find_window "$GAME_PID"
stop_x
wait_for_end
[ "$STATUS" = 1 ] || fail "the game exited with $STATUS when its display went"
[ "$(cat "$OUT/first/stderr.txt")" = "skyfall: lost the display: the game ends" ] ||
  fail "the game said: $(cat "$OUT/first/stderr.txt")"
echo "PASS"
