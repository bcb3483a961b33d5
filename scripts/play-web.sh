#!/usr/bin/env bash
# Builds the game for the browser into build-web/bin/ and serves it on the
# loopback address, printing the URL; --build-only just builds; --dist DIR
# builds and copies what is served into DIR, ready for any static host. The
# artwork is drawn by a host build (build/, made here if missing) and
# preloaded. SKYFALL_HOST_BUILD and SKYFALL_WEB_BUILD name other build
# folders.
set -euo pipefail
usage="usage: play-web.sh [--build-only | --dist DIR]"
build_only=0
dist=
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  --dist)
    [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
    # Before the change of folder below, so a relative DIR is the caller's.
    mkdir -p "$2"
    dist=$(cd "$2" && pwd)
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
# Debian's emscripten finds its JavaScript tools through the system's Node.
export NODE_PATH=/usr/share/nodejs
host=${SKYFALL_HOST_BUILD:-build}
web=${SKYFALL_WEB_BUILD:-build-web}
if [ ! -f "$host/CMakeCache.txt" ]; then
  bash scripts/deps.sh play
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYFALL_TESTS=OFF \
    -DSKYFALL_BENCH=OFF >/dev/null
fi
cmake --build "$host" --target skyfall_artwork
art=$(cd "$host/bin" && pwd)
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYFALL_TESTS=OFF \
  -DSKYFALL_BENCH=OFF -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM="$art" >/dev/null
cmake --build "$web" --target skyfall_web
[ "$build_only" = 1 ] && exit 0
if [ -n "$dist" ]; then
  cmake --install "$web" --prefix "$dist" >/dev/null
  echo "Skyfall for a static host: $dist"
  exit 0
fi
port=${PORT:-8015}
echo "Skyfall: http://127.0.0.1:$port/skyfall.html"
cd "$web/bin" && exec python3 -m http.server "$port" --bind 127.0.0.1
