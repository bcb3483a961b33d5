#!/usr/bin/env bash
# Installs, from Debian's archive, whatever this machine lacks for a task:
#   deps.sh play   building and playing the game
#   deps.sh test   building and running every test and benchmark (the default)
#   deps.sh web    building the game for the browser and testing it there
# Safe to run again: it only installs what is missing.
set -euo pipefail

play=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
      fonts-dejavu-core)
test=("${play[@]}" libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick libx11-dev
      libxtst-dev dpkg-dev clang libclang-rt-14-dev libstb-dev lintian appstream)
web=("${play[@]}" emscripten libstb-dev chromium firefox-esr webkit2gtk-driver xvfb xauth python3)

case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${test[@]}") ;;
  web) packages=("${web[@]}") ;;
  *) echo "usage: deps.sh [play|test|web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser tests need Node with npm; a Node that brings its own npm counts.
if [ "${1:-test}" = web ] && ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
