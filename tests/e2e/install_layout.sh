#!/usr/bin/env bash
# What `cmake --install` lays down under a prefix of the user's own: the
# game with every file it reads beside it (a link to the artwork in
# share/games), a launcher in bin/ that starts it, and a desktop entry whose
# command and icon are the installed ones.
#
# usage: install_layout.sh BUILD_FOLDER PREFIX
set -euo pipefail
build=$1
prefix=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
game_folder="$prefix/lib/games/skyfall"
data_folder="$prefix/share/games/skyfall"
[ -x "$game_folder/game" ] || fail "no game in $game_folder"
[ -x "$prefix/bin/skyfall" ] || fail "no launcher in $prefix/bin"
version=$(XDG_STATE_HOME="$prefix/state" "$prefix/bin/skyfall" --version) ||
  fail "the launcher does not start the game"
[ "$version" = "game $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "the installed game says '$version'"
# The launcher passes the command line through: the game answers it.
help=$(XDG_STATE_HOME="$prefix/state" "$prefix/bin/skyfall" --help) ||
  fail "--help through the launcher fails"
[ "${help%%$'\n'*}" = "usage: skyfall [OPTION]..." ] || fail "--help through the launcher says '$help'"
status=0
XDG_STATE_HOME="$prefix/state" "$prefix/bin/skyfall" --hlep 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option through the launcher exits with $status"
[ ! -e "$prefix/state/skyfall/log.txt" ] || fail "the game started on a command line it answered"

shopt -s nullglob
artwork=("$build"/bin/*.png "$build"/bin/*.jpg "$build"/bin/*.wav)
[ ${#artwork[@]} -gt 0 ] || fail "the build has no artwork"
for file in "${artwork[@]}"; do
  name=$(basename "$file")
  [ -f "$data_folder/$name" ] && [ ! -L "$data_folder/$name" ] || fail "$name is not in $data_folder"
  cmp -s "$game_folder/$name" "$file" || fail "$name is not beside the game"
done

entry="$prefix/share/applications/skyfall.desktop"
[ -f "$entry" ] || fail "no desktop entry"
command=$(sed -n 's/^Exec=//p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$prefix/bin/$command" ] || fail "the entry starts '$command', which is not installed"
icon_file="$prefix/share/icons/hicolor/64x64/apps/$icon.png"
[ -f "$icon_file" ] || fail "the entry's icon '$icon' is not installed"
# The icon theme's folder names the size: it has to be the picture's.
[ "$(convert "$icon_file" -format %wx%h info:)" = 64x64 ] || fail "the icon is not 64 x 64"
echo PASS
