#!/usr/bin/env bash
# The Debian package as a player gets it: built with cpack, accepted by
# lintian, installed with apt-get, its launcher run under Xvfb until the
# main menu shows, then purged, leaving nothing behind. It installs into the
# real system, so it runs only as root with apt-get at hand (as in CI);
# elsewhere it is skipped.
#
# usage: package.sh BUILD_FOLDER CLOSE_WINDOW OUTPUT_FOLDER
set -euo pipefail
build=$(readlink -f "$1")
CLOSE_WINDOW=$(readlink -f "$2")
OUT=$(readlink -f "$3")
source "$(dirname "$0")/xsession.sh"
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  echo "SKIP: installing a package needs root and apt-get"
  exit 77
fi
require_tools Xvfb xdotool xwininfo import compare dpkg-deb
rm -rf "$OUT"
mkdir -p "$OUT"
# The system has one place for the package: a package test of another build
# folder on this machine waits its turn (a run takes about 10 s).
exec 9>/var/lock/skyfall-package-test
flock -w 60 9 || fail "another package test has held the system's package for a minute"
dpkg -s skyfall >/dev/null 2>&1 && fail "skyfall is already installed; purge it first"

(cd "$OUT" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log) ||
  fail "cpack failed: $(cat "$OUT/cpack.log")"
deb=$(ls "$OUT"/skyfall_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libsdl2-2.0 <<<"$depends" && grep -q libsdl2-image <<<"$depends" ||
  fail "the package does not declare SDL: $depends"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
bash "$(dirname "$0")/lint_package.sh" "$deb" "$OUT"

GAME_PID=
cleanup() {
  stop_process "$GAME_PID"
  stop_x
  apt-get purge -y -qq skyfall >/dev/null 2>&1 || true
}
trap cleanup EXIT
apt-get install -y -qq "$deb" >"$OUT/install.log" 2>&1 || fail "apt-get install: $(cat "$OUT/install.log")"
[ -f /usr/share/applications/skyfall.desktop ] || fail "no desktop entry installed"
version=$(/usr/lib/games/skyfall/game --version)
[ "$version" = "game $(dpkg-deb -f "$deb" Version)" ] || fail "the game says '$version'"

echo "== the installed launcher opens the main menu"
export XDG_RUNTIME_DIR="$OUT/runtime" XDG_STATE_HOME="$OUT/state"
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_x "$OUT"
# A player's PATH has /usr/games; root's has not.
PATH=$PATH:/usr/games skyfall 2>"$OUT/stderr.txt" &
GAME_PID=$!
find_window "$GAME_PID"
sleep 1
import -window "$WINDOW" "$OUT/menu.png"
# The menu is no black window: plenty of colours.
colours=$(convert "$OUT/menu.png" -format %k info:)
[ "$colours" -gt 50 ] || fail "the installed game shows no menu ($colours colours)"
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the installed game did not end cleanly: $STATUS"
grep -q "Main loop stopped" "$XDG_STATE_HOME/skyfall/log.txt" || fail "no log in the state folder"

echo "== the installed launcher keeps the user's folder for the files it is given"
mkdir -p "$OUT/my runs"
(cd "$OUT/my runs" && PATH=$PATH:/usr/games exec skyfall --record run.txt 2>"$OUT/stderr.txt") &
GAME_PID=$!
find_window "$GAME_PID"
close_window
wait_for_end
[ "$STATUS" = 0 ] || fail "the recording game did not end cleanly: $(cat "$OUT/stderr.txt")"
[ -s "$OUT/my runs/run.txt" ] || fail "the recording is not in the user's folder: $(ls "$XDG_STATE_HOME/skyfall")"
played=$(cd "$OUT/my runs" && PATH=$PATH:/usr/games timeout 20 skyfall --play run.txt 2>&1) ||
  fail "the installed game could not play it: $played"
grep -q "^replay matches: " <<<"$played" || fail "the installed game said: $played"

echo "== purged, nothing is left"
apt-get purge -y -qq skyfall >"$OUT/purge.log" 2>&1 || fail "apt-get purge: $(cat "$OUT/purge.log")"
while read -r file; do
  [ -e "${file#.}" ] && fail "${file#.} is left after the purge"
done <<<"$files"
for folder in /usr/lib/games/skyfall /usr/share/games/skyfall; do
  [ -d "$folder" ] && fail "$folder is left after the purge"
done
echo "package: built, installed, played, purged"
