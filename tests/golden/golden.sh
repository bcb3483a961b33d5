#!/usr/bin/env bash
# Golden runs: each NAME.script here is played by game-sim and boiled down
# to NAME.expected (the summary line, a hash of each screenshot's pixels,
# a hash of the device-call trace and a count of its calls by name), so a
# change in play shows up as a short, readable diff.
#
#   golden.sh check BIN_DIR [NAME...]    replays and compares; fails on a difference
#   golden.sh record BIN_DIR [NAME...]   plays each twice and writes NAME.expected
#
# Without names, every script here. A script's game-sim options stand in a
# line of its own: "# options: --start-tick 4294957296". SKYFALL_EMULATOR
# names a program that runs game-sim built for another architecture
# (qemu-aarch64-static) or system (wine, for BIN_DIR/game-sim.exe).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: golden.sh check|record BIN_DIR [NAME...]"

fail() {
  echo "golden: $*" >&2
  exit 1
}

[ $# -ge 2 ] || fail "$usage"
action=$1
[ "$action" = check ] || [ "$action" = record ] || fail "$usage"
program=game-sim
[ -f "$2/game-sim.exe" ] && program=game-sim.exe
[ -x "$2/$program" ] || fail "no game-sim in $2"
# Absolute: every run has a folder of its own.
bin=$(cd "$2" && pwd)
shift 2
# game-sim plays a golden run (half a minute of game time) in 0.15 s on the
# plain build and eight times that under the sanitizers (twice that beside
# the whole suite, and twice again on two cores): a run well past that has
# hung.
time_limit=5
if grep -q __asan_init "$bin/$program"; then time_limit=40; fi
# Under an emulator (qemu for arm64) a run takes several times as long.
[ -z "${SKYFALL_EMULATOR:-}" ] || time_limit=$((time_limit * 10))
command -v convert >/dev/null || fail "ImageMagick's convert is needed (scripts/deps.sh installs it)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for script in "$here"/*.script; do
    [ -e "$script" ] && names+=("$(basename "$script" .script)")
  done
  [ ${#names[@]} -gt 0 ] || fail "no scripts in $here"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

# The game reads its artwork by device path; the build folder's own part of
# it is replaced, so the trace is the same wherever the build lives.
bin_device=$(cd "$bin" && pwd -P | tr / '\\')
# Windows sees it on a drive of Wine's.
[ "$program" = game-sim ] || bin_device=$(winepath -w "$bin")

# Plays NAME in a fresh folder under $work and prints what NAME.expected
# holds; fails with game-sim's errors when the run does not end cleanly.
summarise() {
  local name=$1 run="$work/$1.$2"
  local script="$here/$name.script"
  local options
  options=$(sed -n 's/^# options://p' "$script")
  mkdir "$run"
  local status=0
  # shellcheck disable=SC2086  # the emulator and the options are words
  (cd "$run" && timeout -k 1 "$time_limit" ${SKYFALL_EMULATOR:-} "$bin/$program" $options \
     --trace trace.txt "$script" >out.txt 2>err.txt) || status=$?
  if [ "$status" -ne 0 ]; then
    [ "$status" -ne 124 ] || echo "golden: $name: game-sim ran past ${time_limit} s" >&2
    echo "golden: $name: game-sim failed with status $status" >&2
    cat "$run/err.txt" >&2
    return 1
  fi
  echo "# $name.script, as golden.sh sums it up"
  echo "summary $(cat "$run/out.txt")"
  local shot pixels
  for shot in $(awk '$1 == "shot" { print $2 }' "$script"); do
    # The decoded pixels, not the file: another zlib may pack them otherwise.
    pixels=$(convert "$run/$shot" -depth 8 rgb:- | sha256sum) ||
      { echo "golden: $name: cannot read the screenshot $shot" >&2; return 1; }
    echo "shot $shot ${pixels%% *}"
  done
  BIN_DEVICE=$bin_device awk '{
      while ((at = index($0, ENVIRON["BIN_DEVICE"])) > 0)
        $0 = substr($0, 1, at - 1) "BIN" substr($0, at + length(ENVIRON["BIN_DEVICE"]))
      print
    }' "$run/trace.txt" >"$run/trace.norm"
  echo "trace $(sha256sum <"$run/trace.norm" | cut -d' ' -f1) $(wc -l <"$run/trace.norm") calls"
  awk '{ print "calls", $2 }' "$run/trace.norm" | LC_ALL=C sort | uniq -c |
    awk '{ printf "%s %s %d\n", $2, $3, $1 }'
  rm -rf "$run"
}

failed=0
for name in "${names[@]}"; do
  expected="$here/$name.expected"
  if [ ! -f "$here/$name.script" ]; then
    echo "golden: no script $here/$name.script" >&2
    failed=1
    continue
  fi
  if [ "$action" = record ]; then
    summarise "$name" 1 >"$work/first" || { failed=1; continue; }
    summarise "$name" 2 >"$work/second" || { failed=1; continue; }
    if ! diff -u "$work/first" "$work/second" >"$work/diff"; then
      echo "golden: $name: two runs differ, not recorded:" >&2
      cat "$work/diff" >&2
      failed=1
      continue
    fi
    cp "$work/first" "$expected"
    echo "golden: $name recorded"
  else
    if [ ! -f "$expected" ]; then
      echo "golden: $name: no $expected; record it with: bash tests/golden/golden.sh record BIN_DIR $name" >&2
      failed=1
      continue
    fi
    summarise "$name" 1 >"$work/actual" || { failed=1; continue; }
    if diff -u --label "$name.expected" --label "$name (this run)" "$expected" "$work/actual"; then
      echo "golden: $name matches"
    else
      echo "golden: $name differs; if the change is intended: bash tests/golden/golden.sh record BIN_DIR $name" >&2
      failed=1
    fi
  fi
done
exit "$failed"
