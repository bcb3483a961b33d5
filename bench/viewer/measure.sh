#!/usr/bin/env bash
# The replay viewer's figures: a seek to the last second of a ten-minute
# replay in the page, and the speed 1x and 8x play at, unpinned and pinned
# to one core (CPU=N, 2 by default), against game-sim playing the whole
# replay natively in the same run. The replay is game-sim's recording of a
# ten-minute Survival game at the desktop's frame rate (a Sleep of 16 ms)
# unless one is given.
#
# usage: bench/viewer/measure.sh [BUILD_FOLDER] [REPLAY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
engine=${SKYFALL_ENGINE:-chromium}
cpu=${CPU:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$build/webtest/node_modules" ] || bash "$root/tests/web/browser.sh" prepare "$build"
cp "$root/bench/viewer/viewer.mjs" "$build/webtest/"
replay=${2:-$work/ten-minutes.txt}
if [ -z "${2:-}" ]; then
  printf '%s\n' 'wait 400' 'tap 120 130' 'wait 700' 'tap 120 160' 'wait 700' 'tap 120 160' \
    'wait 600000' > "$work/script"
  "$build/bin/game-sim" --step 16 --record "$replay" "$work/script" > /dev/null
fi
echo "processor: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
native() {
  local runs=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" "$build/bin/game-sim" --replay "$replay" > /dev/null
    end=$(date +%s%N)
    runs+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
for pinning in unpinned pinned; do
  pin=()
  [ $pinning = pinned ] && pin=(taskset -c "$cpu")
  echo "-- $pinning${pin:+ to CPU $cpu}"
  echo "game-sim --replay, the whole replay natively, median of 5: $(native "${pin[@]}") ms"
  display=()
  [ "$engine" = webkit ] && display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  (cd "$build/webtest" && SKYFALL_ENGINE=$engine SKYFALL_WEB_BIN=$build/webrelease \
    SKYFALL_REPLAY=$replay "${pin[@]}" "${display[@]}" node viewer.mjs)
done
