#!/usr/bin/env bash
# The Windows release under Wine: the zip holds what the installer installs;
# the installer, run silently in a fresh Wine prefix with no administrator,
# puts the game in the user's programs folder with a Start-menu entry and
# an uninstaller; the entry starts the game there, in an Xvfb display, and
# it logs and says what it has to say beside game.exe; the uninstaller removes every file and the
# folder.
#
# usage: windows_installer.sh RELEASE_FOLDER CLOSE_WINDOW OUTPUT_FOLDER
set -euo pipefail
RELEASE=$(readlink -f "$1")
CLOSE_WINDOW=$(readlink -f "$2")
mkdir -p "$3"
OUT=$(readlink -f "$3")
source "$(dirname "$0")/xsession.sh"
require_tools wine wineserver winepath unzip Xvfb xdotool

zip=$(ls "$RELEASE"/skyfall-*-windows-x86_64.zip)
setup=$(ls "$RELEASE"/skyfall-*-windows-x86_64-setup.exe)
rm -rf "$OUT"/*
export WINEPREFIX="$OUT/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
cleanup() {
  wineserver -k 2>/dev/null || true
  stop_x
}
trap cleanup EXIT
start_x "$OUT"

echo "== the zip is at most 8 MB and holds one folder of the game"
size=$(stat -c %s "$zip")
[ "$size" -le $((8 * 1024 * 1024)) ] || fail "the zip is $size bytes"
unzip -q "$zip" -d "$OUT/zip"
folder=$(basename "$zip" .zip)
for file in game.exe SDL2.dll SDL2_image.dll LICENSE.txt README.txt font.png; do
  [ -f "$OUT/zip/$folder/$file" ] || fail "the zip has no $file"
done

echo "== the installer installs for this user"
wine "$setup" /S
programs=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Programs/Skyfall
menu=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs
[ -f "$menu/Skyfall.lnk" ] || fail "no Start-menu entry in $menu"
[ -f "$programs/uninstall.exe" ] || fail "no uninstaller in $programs"
(cd "$OUT/zip/$folder" && find . -type f | sort) >"$OUT/zipped.txt"
(cd "$programs" && find . -type f ! -name uninstall.exe | sort) >"$OUT/installed.txt"
diff -u "$OUT/zipped.txt" "$OUT/installed.txt" || fail "the installer's files are not the zip's"

echo "== the Start-menu entry starts the game, which logs beside game.exe"
wine start /unix "$menu/Skyfall.lnk"
WINDOW=
for tries in $(seq 100); do
  WINDOW=$(xdotool search --onlyvisible --name '^Skyfall$' 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "the Start-menu entry opened no window"
close_window
for tries in $(seq 30); do
  [ "$(tail -c 17 "$programs/log.txt" 2>/dev/null)" = "Main loop stopped" ] && break
  sleep 0.1
done
[ "$(tail -c 17 "$programs/log.txt" 2>/dev/null)" = "Main loop stopped" ] ||
  fail "no complete log beside game.exe: $(cat "$programs/log.txt" 2>&1)"
# Until the game has ended, its files are in use; Wine's server ends a few
# seconds after its last program.
timeout 15 wineserver -w || fail "the game did not end"
# Started from the Start menu it has no stderr: its lines are beside the log
# (with Wine's sound drivers off, that it is silent).
grep -q "^skyfall: no sound" "$programs/messages.txt" 2>/dev/null ||
  fail "no messages.txt beside game.exe: $(cat "$programs/messages.txt" 2>&1)"

echo "== the uninstaller removes every file (the game's log too)"
wine "$programs/uninstall.exe" /S
# It runs from a copy of itself and returns at once.
for tries in $(seq 100); do
  [ -e "$programs" ] || break
  sleep 0.1
done
[ ! -e "$programs" ] || fail "left behind: $(find "$programs")"
[ ! -e "$menu/Skyfall.lnk" ] || fail "the Start-menu entry is left"
echo "windows_installer: all passed"
