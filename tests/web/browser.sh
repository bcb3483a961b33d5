#!/usr/bin/env bash
# The browser tests of the web build: builds it from the artwork of the
# host build given (its folder), installs the pinned playwright-core in a
# folder of that build (it downloads no browser: the system's Chromium runs)
# and runs them with Node's test runner.
set -euo pipefail
host_build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
web_build=$host_build/web
SKYFALL_HOST_BUILD=$host_build SKYFALL_WEB_BUILD=$web_build \
  bash "$source/scripts/play-web.sh" --build-only >/dev/null
tests=$host_build/webtest
mkdir -p "$tests"
cp "$source"/tests/web/{package.json,package-lock.json,.npmrc,*.mjs} "$tests"/
cd "$tests"
npm ci --silent --no-progress
SKYFALL_WEB_BIN=$web_build/bin SKYFALL_HOST_BIN=$host_build/bin node --test browser.test.mjs
