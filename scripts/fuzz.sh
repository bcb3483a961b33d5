#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan in build-fuzz/
# and runs each for a fixed time, seeded with the generated artwork, the odd
# images, scripts and replays in fuzz/seeds/, and the golden and timedemo
# scripts.
#   fuzz.sh [SECONDS] [TARGET...]   default: 300 s each, targets image strip script replay player
# A broken promise or a sanitizer report stops that target; the input is kept
# in build-fuzz/crashes/ and the script fails. The grown corpus stays in
# build-fuzz/corpus/, so a later run goes on from there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(image strip script replay player)
bash scripts/deps.sh test

# The artwork is drawn by the ordinary build; the fuzz build takes it from there.
cmake -S . -B build -G Ninja -DSKYFALL_TESTS=ON -DSKYFALL_BENCH=ON >/dev/null
cmake --build build --target skyfall_artwork >/dev/null
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKYFALL_FUZZ=ON -DSKYFALL_SANITIZE=ON -DSKYFALL_TESTS=OFF -DSKYFALL_BENCH=OFF \
  -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM="$PWD/build/bin" >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/skyfall_fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p build-fuzz/crashes
failed=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="build-fuzz/crashes/$target-")
  case "$target" in
    image | strip)
      seeds=(build/bin/*.png build/bin/*.jpg fuzz/seeds/image/*)
      options+=(-max_len=65536) ;;
    script)
      seeds=(tests/golden/*.script bench/timedemo.script fuzz/seeds/script/*)
      options+=(-dict=fuzz/script.dict -max_len=4096) ;;
    replay)
      seeds=(fuzz/seeds/replay/*)
      options+=(-dict=fuzz/replay.dict -max_len=16384) ;;
    player)
      # Each input plays the game for as many seconds as it holds: a few
      # kilobytes keep an input within a few seconds under the sanitizers.
      seeds=(fuzz/seeds/replay/*)
      options+=(-dict=fuzz/replay.dict -max_len=4096) ;;
    *) echo "fuzz.sh: no target $target" >&2; exit 2 ;;
  esac
  cp -n "${seeds[@]}" "$corpus"/
  log=build-fuzz/$target.log
  echo "== fuzz-$target for $seconds s =="
  if build-fuzz/bin/fuzz-"$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    # The last status line (inputs run, coverage, corpus) and the speed.
    grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1
    grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
  else
    echo "fuzz-$target failed; the input is in build-fuzz/crashes/:" >&2
    tail -40 "$log" >&2
    failed=1
  fi
done
exit "$failed"
