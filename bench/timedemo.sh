#!/usr/bin/env bash
# timedemo: game-sim plays a fixed busy minute (timedemo.script) as fast as
# the machine allows; prints each run's wall-clock frames per second and
# virtual-to-real speed (virtual ms / wall ms), then their medians.
#
#   bash bench/timedemo.sh BIN_DIR [RUNS]      (5 runs by default)
#
# Pinned to one CPU (the last, or TIMEDEMO_CPU) when taskset is there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: timedemo.sh BIN_DIR [RUNS]" >&2
  exit 1
fi
[ -x "$1/game-sim" ] || { echo "timedemo: no game-sim in $1" >&2; exit 1; }
sim=$(cd "$1" && pwd)/game-sim
runs=${2:-5}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "timedemo: RUNS must be a positive number" >&2; exit 1; }

pin=()
if command -v taskset >/dev/null; then
  cpu=${TIMEDEMO_CPU:-$(($(nproc) - 1))}
  pin=(taskset -c "$cpu")
  echo "timedemo: pinned to CPU $cpu"
fi

# The game writes its log where it runs.
work=$(mktemp -d "${TMPDIR:-/tmp}/timedemo.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
cd "$work"

results=()
for ((run = 1; run <= runs; run++)); do
  start=$(date +%s%N)
  summary=$("${pin[@]}" "$sim" "$here/timedemo.script")
  wall_us=$((($(date +%s%N) - start) / 1000))
  # "frames F, virtual ms T, sounds S"
  read -r frames virtual_ms < <(echo "$summary" | awk -F'[ ,]+' '{ print $2, $5 }')
  result=$(awk -v f="$frames" -v v="$virtual_ms" -v us="$wall_us" \
    'BEGIN { printf "%.0f %.1f", f * 1e6 / us, v * 1000 / us }')
  echo "run $run: $frames frames, $virtual_ms virtual ms in $((wall_us / 1000)) ms:" \
    "${result% *} frames/s, ${result#* }x real time"
  results+=("$result")
done

printf '%s\n' "${results[@]}" | awk '
  { fps[NR] = $1; speed[NR] = $2 }
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END { printf "median of %d: %.0f frames/s, %.1fx real time\n", NR, median(fps, NR), median(speed, NR) }'
