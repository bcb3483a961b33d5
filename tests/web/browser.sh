#!/usr/bin/env bash
# The browser tests of the web build.
#   browser.sh prepare HOST_BUILD         builds the web version from the
#       artwork of the host build given (its folder), installs its release
#       folder, checks that the build's bin/ and that folder hold what the
#       page loads and nothing else, and installs the pinned clients in a
#       folder of that build (they download no browser: the system's run)
#   browser.sh run HOST_BUILD ENGINE      runs the tests with Node's test
#       runner in chromium, firefox or webkit (WebKitGTK in a display of
#       its own, from Xvfb) on the release folder, as a static host serves
#       it; a desktop recording left by the desktop's replay test is played
#       in the page too
set -euo pipefail
usage="usage: browser.sh prepare HOST_BUILD | run HOST_BUILD chromium|firefox|webkit"
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
action=$1
host_build=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
web_build=$host_build/web
release=$host_build/webrelease
tests=$host_build/webtest
case "$action" in
  prepare)
    rm -rf "$release"
    SKYFALL_HOST_BUILD=$host_build SKYFALL_WEB_BUILD=$web_build \
      bash "$source/scripts/play-web.sh" --dist "$release" >/dev/null
    served="icon-192.png icon-512.png icon.png index.html manifest.webmanifest replays.css"
    served+=" skyfall.data skyfall.html skyfall.js skyfall.wasm sw.js"
    for folder in "$web_build/bin" "$release"; do
      files=$(cd "$folder" && echo *)
      [ "$files" = "$served" ] || { echo "FAIL: $folder holds: $files" >&2; exit 1; }
    done
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$web_build/CMakeCache.txt")
    grep -q "Skyfall $version," "$release/skyfall.html" ||
      { echo "FAIL: the page does not name the version $version" >&2; exit 1; }
    mkdir -p "$tests"
    cp "$source"/tests/web/{package.json,package-lock.json,.npmrc,*.mjs} "$tests"/
    cd "$tests"
    npm ci --silent --no-progress
    ;;
  run)
    engine=${3:?$usage}
    cd "$tests"
    display=()
    [ "$engine" = webkit ] && display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    SKYFALL_ENGINE=$engine SKYFALL_WEB_BIN=$release SKYFALL_HOST_BIN=$host_build/bin \
      SKYFALL_DESKTOP_REPLAY=$host_build/testrun/desktop_replay/replay.txt \
      "${display[@]}" node --test browser.test.mjs
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
