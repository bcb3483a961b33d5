#!/usr/bin/env bash
# The densest replays the reader accepts, one of each kind of answer, each as
# large as a replay may be and every second as full as a real one may hold,
# played by game-sim: the resident memory at its peak and the time each
# takes, medians of RUNS. Rerun it after a change to the replay's bounds or
# to how its answers are held; pin it to one core (CPU=N) on a shared machine.
#
# usage: bench/replay/densest.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
SIM=$build/bin/game-sim
[ -x "$SIM" ] || { echo "build game-sim first: cmake --build $build" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A file of this kind: the header, then seconds of one answer line repeated,
# each closed by a checkpoint, as many as fit in the cap, and the end mark.
# The figures are the bounds of platform/replay/ReplayFile.h.
densest() {
  awk -v kind="$1" 'BEGIN {
    cap = 8 * 1024 * 1024
    header = "skyfall replay 2\ngame skyfall-1\nscreen 240 320\nstart 100000\nexecutable /bin/game\n"
    # One second: lines of at most 64 KB holding all the second may.
    if (kind == "ticks") { word = " 1"; words = 1001000; letter = "t" }
    if (kind == "inputs") { word = " up:1,1"; words = 16000; letter = "i" }
    if (kind == "frames") { word = " 1"; words = 1001; letter = "b 1" }
    if (kind == "texts") { word = ""; words = 0 }
    perLine = int(65000 / (length(word) > 0 ? length(word) : 1))
    second = ""
    for (left = words; left > 0; left -= perLine) {
      line = letter
      for (n = 0; n < (left < perLine ? left : perLine); ++n) line = line word
      second = second line "\n"
    }
    # Empty text answers, as many as a second holds, a line each.
    if (kind == "texts") for (n = 0; n < 1001; ++n) second = second "x \n"
    printf "%s", header
    size = length(header) + 4
    for (frame = 1; ; ++frame) {
      mark = sprintf("c %d 0 0000000000000000 0 0000000000000000\n", kind == "frames" ? frame : 1)
      if (size + length(second) + length(mark) > cap - 64) break
      printf "%s%s", second, mark
      size += length(second) + length(mark)
    }
    printf "end\n"
  }'
}

pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")
median() { sort -n | awk '{ all[NR] = $1 } END { print all[int((NR + 1) / 2)] }'; }
echo "processor: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)${CPU:+, pinned to $CPU}"
# The baseline: a replay of a second of the game on its menu. Beside it, a
# second as full of moves as one may be, which the game plays through.
printf 'wait 1000\n' >"$work/played.script"
awk 'BEGIN { print "wait 1000"; print "down 120 200"
             for (n = 0; n < 15998; ++n) print "move " n % 240 " " n % 320
             print "up 10 10"; print "wait 1000" }' >"$work/moves.script"
for recorded in played moves; do
  (cd "$work" && "$SIM" --record "$recorded.txt" "$recorded.script" >/dev/null)
done
for kind in played moves ticks inputs frames texts; do
  [ -f "$work/$kind.txt" ] || densest "$kind" >"$work/$kind.txt"
  : >"$work/peaks" && : >"$work/seconds"
  for run in $(seq "$runs"); do
    "${pin[@]}" /usr/bin/time -f "%M %e" -o "$work/time" "$SIM" --replay "$work/$kind.txt" \
      >"$work/out" 2>&1 || true
    read -r peak seconds < <(tail -n 1 "$work/time")
    echo "$peak" >>"$work/peaks"
    echo "$seconds" >>"$work/seconds"
  done
  peak=$(median <"$work/peaks")
  [ "$kind" = played ] && baseline=$peak
  printf '%-7s %8d bytes: peak %4d MB (%s x the baseline), %s s: %s\n' "$kind" \
    "$(stat -c %s "$work/$kind.txt")" $((peak / 1024)) \
    "$(awk -v a="$peak" -v b="$baseline" 'BEGIN { printf "%.1f", a / b }')" \
    "$(median <"$work/seconds")" "$(cut -c 1-40 "$work/out")"
done
