#!/usr/bin/env bash
# game-sim in odd and broken install folders. A folder of any name the host
# allows (long, not UTF-8, with a backslash) plays exactly as a plain one;
# a broken art file (missing, empty, cut short, a folder, a FIFO, a device)
# leaves the game running as without it, with one line on stderr that
# names the file and why, and never hangs.
#
# usage: broken_install.sh BIN_DIR WORK_FOLDER
set -euo pipefail
bin=$1
work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/run"
# The main menu, drawn over menu.jpg, 400 ms after power-on.
printf 'wait 1000\nshot shot.png\n' >"$work/run/script"

# Copies game-sim and its artwork into the folder, plays the script there
# and leaves the shot, stderr and exit status in $work/run.
install_and_play() {
  local folder=$1
  mkdir -p "$folder"
  cp "$bin/game-sim" "$bin"/*.png "$bin"/*.jpg "$bin"/*.wav "$folder"/
  [ $# -lt 2 ] || "$2" "$folder"
  rm -f "$work/run/shot.png"
  status=0
  # A second of game time takes game-sim a hundredth of one: a run still
  # going after 5 s has hung (on a FIFO, say).
  (cd "$work/run" && timeout 5 "$folder/game-sim" script >out 2>err) || status=$?
}

install_and_play "$work/plain"
[ "$status" = 0 ] || fail "plain folder: exit $status"
[ ! -s "$work/run/err" ] || fail "plain folder: $(cat "$work/run/err")"
reference=$(md5sum <"$work/run/shot.png")

long="$work/$(printf 'l%.0s' {1..100})/$(printf 'o%.0s' {1..100})/$(printf 'n%.0s' {1..100})"
odd="$work/$(printf 'caf\xe9 \xff\\back\\slash')"
for folder in "$long" "$odd"; do
  install_and_play "$folder"
  [ "$status" = 0 ] || fail "${#folder}-byte folder: exit $status"
  [ ! -s "$work/run/err" ] || fail "${#folder}-byte folder: $(cat "$work/run/err")"
  [ "$(md5sum <"$work/run/shot.png")" = "$reference" ] || fail "${#folder}-byte folder: another picture"
done

missing() { rm "$1/menu.jpg"; }
empty() { : >"$1/menu.jpg"; }
truncated() { head -c 3000 "$bin/menu.jpg" >"$1/menu.jpg"; }
folder() { rm "$1/menu.jpg" && mkdir "$1/menu.jpg"; }
fifo() { rm "$1/menu.jpg" && mkfifo "$1/menu.jpg"; }
device() { rm "$1/menu.jpg" && ln -s /dev/zero "$1/menu.jpg"; }
for fault in missing:missing empty:empty truncated:truncated "folder:not a regular file" \
             "fifo:not a regular file" "device:not a regular file"; do
  install_and_play "$work/${fault%%:*}" "${fault%%:*}"
  [ "$status" = 0 ] || fail "${fault%%:*} menu.jpg: exit $status"
  said=$(cat "$work/run/err")
  [ "$said" = "game-sim: cannot load menu.jpg: ${fault#*:}" ] || fail "${fault%%:*} menu.jpg said: $said"
  [ -s "$work/run/shot.png" ] || fail "${fault%%:*} menu.jpg: no shot"
done
echo "broken_install: passed"
