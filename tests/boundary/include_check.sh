#!/usr/bin/env bash
# The build holds the boundary: with the header folders a game library is
# given, each planted include of the platform's own headers must fail to
# compile, and the device API and the game's own headers must still be found.
#
# usage: include_check.sh CXX GAME_INCLUDE_FOLDER...
set -uo pipefail
cxx=$1
shift
flags=()
for folder in "$@"; do flags+=(-I "$folder"); done
source "$(dirname "$0")/planted.sh"

# The platform's headers as a game source might reach for them: through the
# platform's own include folder, from the root, and from inside the platform.
planted=(
  '"platform/core.h"'
  '<platform/backend.h>'
  '"platform/core/DeviceState.h"'
  '"platform/desktop/DesktopBackend.h"'
  '"core/DeviceState.h"'
  '"port/Keys.h"'
  '"replay/ReplayFile.h"'
)
for header in "${planted[@]}"; do
  if compile "#include $header" >/dev/null; then
    echo "FAIL: a game library can include $header"
    failures=$((failures + 1))
  fi
done

allowed='#include "device.h"
#include "gfx/Surface.h"
#include "app/Application.h"'
expect_compiles "the game's own headers are not found" "$allowed"

echo "includes: ${#planted[@]} planted platform headers, $failures failures"
[ "$failures" -eq 0 ]
