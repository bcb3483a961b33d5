#!/usr/bin/env bash
# The browser tests of the web build: builds it from the artwork of the
# host build given (its folder), installs its release folder, checks that
# the build's bin/ and that folder hold what the page loads and nothing
# else, installs the pinned playwright-core in a folder of that build (it
# downloads no browser: the system's Chromium runs) and runs them with
# Node's test runner on the release folder, as a static host serves it.
set -euo pipefail
host_build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
web_build=$host_build/web
release=$host_build/webrelease
rm -rf "$release"
SKYFALL_HOST_BUILD=$host_build SKYFALL_WEB_BUILD=$web_build \
  bash "$source/scripts/play-web.sh" --dist "$release" >/dev/null
served="icon-192.png icon-512.png icon.png manifest.webmanifest skyfall.data skyfall.html skyfall.js"
served+=" skyfall.wasm sw.js"
for folder in "$web_build/bin" "$release"; do
  files=$(cd "$folder" && echo *)
  [ "$files" = "$served" ] || { echo "FAIL: $folder holds: $files" >&2; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$web_build/CMakeCache.txt")
grep -q "Skyfall $version," "$release/skyfall.html" ||
  { echo "FAIL: the page does not name the version $version" >&2; exit 1; }
tests=$host_build/webtest
mkdir -p "$tests"
cp "$source"/tests/web/{package.json,package-lock.json,.npmrc,*.mjs} "$tests"/
cd "$tests"
npm ci --silent --no-progress
SKYFALL_WEB_BIN=$release SKYFALL_HOST_BIN=$host_build/bin node --test browser.test.mjs
