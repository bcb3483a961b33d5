#!/usr/bin/env bash
# game.exe under Wine in a real X window, driven with real X input: the
# window at a whole scale, a click that starts a game and a missile seen in
# its pixels, a second copy that is refused and raises the first, and
# closing the window, which ends the game within 3 s with a complete log.
# The game runs from a folder named outside Latin-1 and logs beside
# game.exe, or in %LOCALAPPDATA%\Skyfall where it cannot; a file named on
# its command line is taken from the folder it was started in.
# The game is recorded, and its replay matches in the Linux game-sim; a
# Linux recording matches in game-sim.exe, and one of another version, a
# missing picture and an unwritable log get the same lines from both.
#
# usage: windows_window.sh BIN_DIR CLOSE_WINDOW LINUX_GAME_SIM OUTPUT_FOLDER
# with WINEPREFIX set (cross-windows.sh sets it). The screenshots stay in
# OUTPUT_FOLDER for a look.
set -euo pipefail
BIN=$(readlink -f "$1")
CLOSE_WINDOW=$(readlink -f "$2")
LINUX_GAME_SIM=$(readlink -f "$3")
OUT=$(readlink -f "$4")
source "$(dirname "$0")/xsession.sh"
require_tools wine Xvfb xdotool xwininfo import convert compare
[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set"

rm -rf "$OUT"
mkdir -p "$OUT"/first "$OUT"/second "$OUT"/linux
GAME="$OUT/игра-ゲーム"
cp -r "$BIN" "$GAME"
rm -f "$GAME"/log.txt "$GAME"/messages.txt
# Wine's own sound drivers find no card here and say so on stderr.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winealsa.drv,winepulse.drv="
GAME_PID=
cleanup() {
  stop_process "$GAME_PID"
  stop_x
}
trap cleanup EXIT

shot() {
  import -window "$WINDOW" "$OUT/$1.png" || fail "no screenshot $1"
}
differing() {
  compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 || true
}

start_x "$OUT"
# Wine's server for the prefix, and its desktop process, outlive their last
# program by a few seconds; one started before this display (the golden
# runs') would open no window on it.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

echo "== the window: the largest whole scale that fits 1280 x 1024"
(cd "$OUT/first" && exec wine "$GAME/game.exe" --record replay.txt 2>"$OUT/first/stderr.txt") &
GAME_PID=$!
# Wine's X window carries the game's title; its process is Wine's.
find_window "$GAME_PID" --name '^Skyfall$'
[ "$WINDOW_WIDTH" = 720 ] && [ "$WINDOW_HEIGHT" = 960 ] ||
  fail "window is $WINDOW_WIDTH x $WINDOW_HEIGHT, not 3 x 240 x 320"

echo "== a click starts a campaign, another fires a missile"
sleep "$MENU_SLIDE"
shot menu
start_campaign
shot game1
[ "$(differing menu game1)" != 0 ] || fail "the game did not start"
tap 120 60
sleep 0.1
shot game2
# Just above the launcher, where nothing but a missile moves so soon.
for picture in game1 game2; do
  convert "$OUT/$picture.png" -crop 60x135+330+750 +repage "$OUT/$picture-launch.png"
done
[ "$(differing game1-launch game2-launch)" != 0 ] || fail "no missile above the launcher"

echo "== a second copy is refused and the first answers that it came forward"
# Under Wine with no window manager the X stacking stays as it is, so what
# is checked is the running copy's answer, which it gives as it raises its
# window, and the second copy's words for it.
status=0
(cd "$OUT/second" && timeout 10 wine "$GAME/game.exe" 2>"$OUT/second/stderr.txt") || status=$?
[ "$status" = 0 ] || fail "the second copy exited with $status"
grep -q "^skyfall: already running; raised the other window" "$OUT/second/stderr.txt" ||
  fail "second copy said: $(cat "$OUT/second/stderr.txt")"
grep -q "this copy logged: InitInit Failed" "$OUT/second/stderr.txt" ||
  fail "second copy's log: $(cat "$OUT/second/stderr.txt")"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first copy ended"

echo "== closing the window ends the game within 3 s, its log complete"
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the game exited with $STATUS after its window closed"
[ "$(tail -c 17 "$GAME/log.txt")" = "Main loop stopped" ] ||
  fail "log does not end with the loop: $(cat "$GAME/log.txt" 2>&1)"
[ ! -e "$OUT/first/log.txt" ] || fail "the game logged where it was started, not beside game.exe"

echo "== where log.txt cannot be written beside game.exe, it is in %LOCALAPPDATA%\\Skyfall"
# A folder in the log's place is what no user, root or not, can write to.
local_data=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
own=$(winepath -u "$local_data\\Skyfall" 2>/dev/null)
[ -n "$own" ] || fail "Wine names no %LOCALAPPDATA%"
rm -rf "$own" "$GAME/log.txt"
mkdir "$GAME/log.txt"
(cd "$OUT/first" && exec wine "$GAME/game.exe" 2>"$OUT/first/stderr-own.txt") &
GAME_PID=$!
find_window "$GAME_PID" --name '^Skyfall$'
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the game exited with $STATUS in its own folder"
[ "$(tail -c 17 "$own/log.txt" 2>/dev/null)" = "Main loop stopped" ] ||
  fail "no complete log in $own: $(cat "$own/log.txt" 2>&1; cat "$OUT/first/stderr-own.txt")"
rmdir "$GAME/log.txt"

# One answer of game-sim --replay: "replay matches: ..." and status 0.
replay_matches() {
  local status=0
  "$@" >"$OUT/replayed.txt" 2>&1 || status=$?
  [ "$status" = 0 ] && grep -q "^replay matches: [1-9][0-9]* frames" "$OUT/replayed.txt" ||
    fail "$*: status $status: $(cat "$OUT/replayed.txt")"
}
echo "== game.exe's recording matches in the Linux game-sim"
tail -n 1 "$OUT/first/replay.txt" | grep -qx end || fail "the replay has no end mark"
grep -q "down:" "$OUT/first/replay.txt" || fail "no tap was recorded"
replay_matches "$LINUX_GAME_SIM" --replay "$OUT/first/replay.txt"
echo "== a Linux recording matches in game-sim.exe"
printf 'wait 1000\ntap 120 130\nwait 700\ntap 120 130\nwait 700\ntap 120 130\nwait 3000\ntap 120 60\nwait 2000\n' \
  >"$OUT/linux/script.txt"
(cd "$OUT/linux" && "$LINUX_GAME_SIM" --record replay.txt script.txt >/dev/null) ||
  fail "the Linux game-sim could not record"
replay_matches wine "$BIN/game-sim.exe" --replay "$OUT/linux/replay.txt"
echo "== a replay of another version gets Linux's sentence and status"
sed '1s/^skyfall replay [0-9]*/skyfall replay 99/' "$OUT/linux/replay.txt" >"$OUT/linux/future.txt"
for program in "$LINUX_GAME_SIM" "wine $BIN/game-sim.exe"; do
  status=0
  $program --replay "$OUT/linux/future.txt" >/dev/null 2>"$OUT/linux/said.txt" || status=$?
  [ "$status" = 2 ] || fail "$program: status $status for a replay of version 99"
  sed 's/^[^:]*: //' "$OUT/linux/said.txt" >>"$OUT/linux/sentences.txt"
done
[ "$(sort -u "$OUT/linux/sentences.txt" | wc -l)" = 1 ] ||
  fail "Windows and Linux say different things: $(cat "$OUT/linux/sentences.txt")"
echo "== a missing picture and a log that cannot be written: Linux's lines"
# Each game-sim from a copy of its folder without menu.jpg, in a folder
# where a folder stands in the log's place; the system's own words for why
# the log cannot be written may differ.
for host in linux windows; do
  mkdir -p "$OUT/broken-$host/run/log.txt"
  printf 'wait 1000\n' >"$OUT/broken-$host/run/script.txt"
done
cp "$LINUX_GAME_SIM" "$(dirname "$LINUX_GAME_SIM")"/*.{png,jpg,wav} "$OUT/broken-linux/"
cp -r "$BIN"/. "$OUT/broken-windows/"
rm "$OUT"/broken-*/menu.jpg
for host in linux windows; do
  program=("$OUT/broken-linux/game-sim")
  [ "$host" = linux ] || program=(wine "$OUT/broken-windows/game-sim.exe")
  status=0
  (cd "$OUT/broken-$host/run" && "${program[@]}" script.txt >/dev/null 2>said.txt) || status=$?
  [ "$status" = 0 ] || fail "$host: status $status with a picture missing"
  sed 's/^[^:]*: //; s/^\(cannot write log.txt\): .*/\1/' "$OUT/broken-$host/run/said.txt" \
    >"$OUT/broken-$host/sentences.txt"
done
printf 'cannot load menu.jpg: missing\ncannot write log.txt\n' >"$OUT/broken-expected.txt"
for host in linux windows; do
  cmp -s "$OUT/broken-expected.txt" "$OUT/broken-$host/sentences.txt" ||
    fail "$host said: $(cat "$OUT/broken-$host/run/said.txt")"
done
echo "windows_window: all passed"
