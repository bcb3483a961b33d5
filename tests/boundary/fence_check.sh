#!/usr/bin/env bash
# The fence force-included into the game's sources, tried on the compiler
# the game builds with: each planted host call must fail to compile with the
# fence's own advice, and the calls the game does make must still compile.
#
# usage: fence_check.sh CXX FENCE_HEADER DEVICE_API_FOLDER
set -uo pipefail
cxx=$1
fence=$2
api=$3
flags=(-Wall -Wextra -Werror -I "$api" -include "$fence")
source "$(dirname "$0")/planted.sh"

# planted code | what the error must say
rejected=(
  'int f() { return static_cast<int>(time(nullptr)); }|use GetTickCount'
  'int f() { return static_cast<int>(std::time(nullptr)); }|use GetTickCount'
  'long f() { return static_cast<long>(clock()); }|use GetTickCount'
  '#include <chrono>|use GetTickCount'
  '#include <thread>|use Sleep'
  'unsigned f(unsigned s) { return sleep(s); }|use Sleep'
  'const char* f() { return getenv("HOME"); }|reads no environment'
  'const char* f() { return std::getenv("HOME"); }|reads no environment'
  'int f(unsigned* s) { return rand_r(s); }|use rand()'
  'int f() { return system("ls"); }|runs no other programs'
  'bool f() { return std::fopen("x.png", "rb") != nullptr; }|through the device'
)
for row in "${rejected[@]}"; do
  code=${row%|*}
  advice=${row##*|}
  if output=$(compile "$code"); then
    echo "FAIL: compiled although fenced: $code"
    failures=$((failures + 1))
  elif ! grep -qF "$advice" <<<"$output"; then
    echo "FAIL: '$code' was refused without the advice '$advice':"
    echo "$output" | head -5
    failures=$((failures + 1))
  fi
done

# What the game itself does must pass the fence.
allowed='#include <cstdlib>
#include <cstdio>
#include <string>
#include "device.h"
struct Timed { DWORD time; };
int f() { srand(GetTickCount()); Sleep(1); Timed t{1}; return rand() % 4 + static_cast<int>(t.time); }'
expect_compiles "the game's own calls do not pass the fence" "$allowed"

echo "fence: ${#rejected[@]} planted host calls, $failures failures"
[ "$failures" -eq 0 ]
