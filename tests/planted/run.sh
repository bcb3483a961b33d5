#!/usr/bin/env bash
# The planted-fault sweep: each fault of faults.tsv in turn is planted in a
# scratch copy of the tree (build-planted/tree), which is rebuilt
# incrementally and put through the whole suite; a fault is caught when a
# test fails. The suite stops at its first failure, so a caught fault costs
# little; a missed one costs a whole run, whose time is set against the
# clean run's. A maintainer's tool: a sweep takes an hour or more.
#
# usage: tests/planted/run.sh [--no-web | --tests REGEX] [FAULT_NAME...]
#   --no-web   leaves out the browser tests (they take minutes a run), but
#              for the faults planted in the page or the web backend
#   --tests R  only the tests R matches, run whole under each fault: how
#              long they take with it (a test that waits should fail soon)
#   FAULT_NAME only these faults (all by default)
# Pin it on a shared machine (taskset -c ...): the build and CTest use as
# many jobs as it has CPUs. The results go to build-planted/results-*.tsv
# and each run's CTest output to build-planted/logs/. A planted fault runs
# with the tests' rights: a new fault that may remove or write what a test
# only points it at (/dev/full, say) wants a run as a plain user.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
table=$root/tests/planted/faults.tsv
out=$root/build-planted
tree=$out/tree
build=$tree/build
web=1 tests=
if [ "${1:-}" = --no-web ]; then web=0; shift; fi
if [ "${1:-}" = --tests ]; then tests=$2; shift 2; fi
only=("$@")
jobs=$(nproc)
mkdir -p "$out/logs"

# The tree as it is in the worktree, builds and the repository left out.
# Only the files that differ are copied, and they take the time of the
# copy: one older than its object in the scratch build (a file planted or
# changed earlier) would otherwise be left unbuilt.
sync_tree() {
  mkdir -p "$tree"
  (cd "$root" && git ls-files -co --exclude-standard | grep -v '^build' | while read -r file; do
    [ -f "$file" ] && ! cmp -s "$file" "$tree/$file" && mkdir -p "$tree/$(dirname "$file")" &&
      cp "$file" "$tree/$file"
  done) || true
}

# plant FILE SNIPPET REPLACEMENT: the snippet replaced where it occurs,
# which must be exactly once; the original is kept aside. In the table a
# newline is written \n, a tab \t and a backslash \\.
plant() {
  python3 - "$tree/$1" "$2" "$3" <<'EOF'
import re, shutil, sys
def unescaped(text):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t', '\\': '\\'}[m.group(1)], text)
path, old, new = sys.argv[1], unescaped(sys.argv[2]), unescaped(sys.argv[3])
text = open(path, encoding='utf-8').read()
if text.count(old) != 1:
    sys.exit(f'{path}: the snippet occurs {text.count(old)} times: {old!r}')
shutil.copy2(path, path + '.unplanted')
open(path, 'w', encoding='utf-8').write(text.replace(old, new))
EOF
}

restore() { mv "$tree/$1.unplanted" "$tree/$1"; touch "$tree/$1"; }

# The suite in three parts, the quick tests first, then the real-window
# tests and the package, then the browsers' (minutes): a part runs only
# when the one before passed.
parts=('-E ^(Web|desktop_window|desktop_replay|package)' '-R ^(desktop_window|desktop_replay|package)$' '-R ^Web')
[ -z "$tests" ] || parts=("-R $tests")

# suite LOG WITH_WEB [whole]: the suite, stopping at its first failure
# (with "whole", all of it, failures and all); its seconds on stdout, and
# its status.
suite() {
  local started status=0 count=2 part stop=--stop-on-failure
  started=$(date +%s.%N)
  [ "$2" = 1 ] && count=3
  [ -z "$tests" ] || { count=1 stop=; }
  [ "${3:-}" = whole ] && stop=
  : >"$1"
  for part in "${parts[@]:0:$count}"; do
    # shellcheck disable=SC2086 # the part is two words; stop may be none
    (cd "$build" && ctest -j "$jobs" $stop --output-on-failure $part) >>"$1" 2>&1 || status=1
    [ "$status" = 0 ] || [ -z "$stop" ] || break
  done
  awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f\n", b - a }'
  return "$status"
}

# A sweep stopped halfway left its fault planted.
[ -d "$tree" ] && find "$tree" -name '*.unplanted' -not -path "$build/*" |
  while read -r kept; do mv "$kept" "${kept%.unplanted}" && touch "${kept%.unplanted}"; done
sync_tree
cmake -S "$tree" -B "$build" -G Ninja -DSKYFALL_TESTS=ON -DSKYFALL_BENCH=ON >/dev/null
cmake --build "$build" >"$out/logs/clean-build.log" 2>&1
# The clean runs, without and with the browsers' tests, each fault's run
# set against the one like it. CLEAN="SECONDS SECONDS" takes them from an
# earlier sweep; the tree is still checked clean, without the browsers.
if [ -n "${CLEAN:-}" ]; then
  read -r clean cleanweb <<<"$CLEAN"
  suite "$out/logs/clean.log" 0 >/dev/null || { echo "the clean suite fails: $out/logs/clean.log" >&2; exit 1; }
else
  clean=$(suite "$out/logs/clean.log" 0) || { echo "the clean suite fails: $out/logs/clean.log" >&2; exit 1; }
  cleanweb=$(suite "$out/logs/clean-web.log" 1) || { echo "the clean suite fails: $out/logs/clean-web.log" >&2; exit 1; }
fi
echo "clean suite: $clean s, $cleanweb s with the browsers' tests ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $jobs CPUs)"
results=$out/results-$(date +%Y%m%d-%H%M%S).tsv
printf 'name\tfolder\toutcome\tseconds\tclean\tfirst failure\n' >"$results"

while IFS= read -r line; do
  [ -z "$line" ] || [ "${line:0:1}" = '#' ] && continue
  file=$(cut -f 1 <<<"$line") snippet=$(cut -f 2 <<<"$line")
  replacement=$(cut -f 3 <<<"$line") name=$(cut -f 4 <<<"$line")
  if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qx "$name"; then continue; fi
  folder=$(dirname "$file")
  [ "$folder" = platform/web/page ] || [ "$folder" = platform/web ] && withweb=1 || withweb=$web
  log=$out/logs/$name.log
  plant "$file" "$snippet" "$replacement" || exit 1
  if ! cmake --build "$build" >"$log" 2>&1; then
    outcome=unbuilt seconds=0 first=
  elif seconds=$(suite "$log" "$withweb"); then
    outcome=missed first=
  else
    outcome=caught
    first=$(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) [.]+ *([*]{3}[A-Za-z]+|Not Run).*/\1 \2/p' "$log" | head -n 1)
    # A test that sat out its time limit: the whole suite is timed, since
    # more may wait as long.
    if [ -z "$tests" ] && grep -q '[*]\{3\}Timeout' "$log"; then
      seconds=$(suite "$log.whole" "$withweb" whole) || true
      first="$first; the whole suite: $(grep -c '[*]\{3\}Timeout' "$log.whole") time-outs"
    fi
  fi
  restore "$file"
  [ "$withweb" = 1 ] && against=$cleanweb || against=$clean
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$folder" "$outcome" "$seconds" "$against" "$first" |
    tee -a "$results"
done <"$table"
cmake --build "$build" >/dev/null 2>&1 || true

# Per folder: caught of planted (a fault that does not build counts for
# neither), and the slowest run against the clean run like it.
awk -F '\t' 'NR > 1 && $3 != "unbuilt" {
    total[$2]++; if ($3 == "caught") caught[$2]++
    if (!($2 in slowest) || $4 / $5 > slowest[$2] / against[$2]) { slowest[$2] = $4; against[$2] = $5 }
    if (!($2 in order)) { order[$2] = ++folders; names[folders] = $2 }
  }
  END {
    printf "%-24s %6s %6s %8s  %s\n", "folder", "caught", "total", "per cent", "slowest run / clean run"
    for (i = 1; i <= folders; ++i) {
      f = names[i]; all += total[f]; got += caught[f]
      printf "%-24s %6d %6d %7.0f %%  %.1f s / %.1f s = %.2f\n", f, caught[f], total[f],
             100 * caught[f] / total[f], slowest[f], against[f], slowest[f] / against[f]
    }
    if (all) printf "%-24s %6d %6d %7.0f %%\n", "all", got, all, 100 * got / all
  }' "$results"
grep -P '\tmissed\t' "$results" | cut -f 1,2 | sed 's/^/missed: /' || true
