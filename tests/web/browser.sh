#!/usr/bin/env bash
# The browser tests of the web build.
#   browser.sh prepare HOST_BUILD         builds the web version from the
#       artwork of the host build given (its folder) and installs the pinned
#       clients in a folder of that build (they download no browser: the
#       system's run)
#   browser.sh run HOST_BUILD ENGINE      runs the tests with Node's test
#       runner in chromium, firefox or webkit (WebKitGTK in a display of
#       its own, from Xvfb); a desktop recording left by the desktop's
#       replay test is played in the page too
set -euo pipefail
usage="usage: browser.sh prepare HOST_BUILD | run HOST_BUILD chromium|firefox|webkit"
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
action=$1
host_build=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
web_build=$host_build/web
tests=$host_build/webtest
case "$action" in
  prepare)
    SKYFALL_HOST_BUILD=$host_build SKYFALL_WEB_BUILD=$web_build \
      bash "$source/scripts/play-web.sh" --build-only >/dev/null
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
    SKYFALL_ENGINE=$engine SKYFALL_WEB_BIN=$web_build/bin SKYFALL_HOST_BIN=$host_build/bin \
      SKYFALL_DESKTOP_REPLAY=$host_build/testrun/desktop_replay/replay.txt \
      "${display[@]}" node --test browser.test.mjs
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
