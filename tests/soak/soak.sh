#!/usr/bin/env bash
# Soak: random game-sim sessions, meant for the sanitizer build. Each goes
# through the menus into a mode and a difficulty (or plays a Campaign into
# the shop first), then taps, drags, keys, focus changes and screenshots at
# random, starting its clock at a random tick, some just before the 2^32
# wrap. A session fails on an exit other than 0, any output on stderr (a
# sanitizer report, a failed load), a missing or odd summary line, or a log
# without "Main loop stopped"; its script and output are kept.
#
#   soak.sh BIN_DIR [SESSIONS [SEED]]    default: 40 sessions, seed 1
# Sessions run two at a time; the same seed plays the same sessions.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] && [ -x "$1/game-sim" ] || { echo "usage: soak.sh BIN_DIR [SESSIONS [SEED]]" >&2; exit 2; }
bin=$(cd "$1" && pwd)
sessions=${2:-40}
RANDOM=${3:-1}
work=$(mktemp -d /tmp/skyfall-soak-XXXXXX)
# Virtual minutes run in seconds even under the sanitizers; this is a hang.
time_limit=300

# The random helpers answer in REPLY: a command substitution is a subshell,
# which draws from a fresh seed and would make the sessions unrepeatable.
pick() { local choices=("$@"); REPLY=${choices[RANDOM % ${#choices[@]}]}; }
# A number in [low, high]; RANDOM gives 15 bits, so two make 30.
between() { REPLY=$(( $1 + ((RANDOM << 15 | RANDOM) % ($2 - $1 + 1)) )); }
point() { between 0 239; local x=$REPLY; between 0 319; REPLY="$x $REPLY"; }
row() { REPLY=$(( 160 - 15 * $1 + 30 * $2 + 15 )); }  # row i of a menu of n rows

start_tick() {
  case $(( RANDOM % 4 )) in
    0) REPLY=100000 ;;
    1) between 0 30000; REPLY=$(( 4294967295 - REPLY )) ;;  # wraps during the session
    2) REPLY=$(( 2147483646 + RANDOM % 3 )) ;;  # the signed middle
    3) between 0 1073741823; REPLY=$(( REPLY * 4 + RANDOM % 4 )) ;;
  esac
}

# Through the main menu into a game of a random mode and difficulty.
menus() {
  echo "wait 400"
  row 3 0; echo "tap 120 $REPLY"
  echo "wait 700"
  row 3 $(( RANDOM % 3 )); echo "tap 120 $REPLY"
  echo "wait 700"
  row 3 $(( RANDOM % 3 )); echo "tap 120 $REPLY"
  echo "wait 400"
}

# What a restless player does, n times.
actions() {
  local n=$1 shots=$2 i key
  for (( i = 0; i < n; ++i )); do
    case $(( RANDOM % 10 )) in
      0 | 1 | 2) point; echo "tap $REPLY" ;;
      3) point; echo "down $REPLY"
         between 0 50; echo "wait $REPLY"
         point; echo "move $REPLY"
         point; echo "move $REPLY"
         point; echo "up $REPLY" ;;
      4) between 1 254; pick 37 38 39 40 13 27 112 113 114 115 "$REPLY"; echo "key $REPLY" ;;
      5) pick 37 38 39 40 13 27; key=$REPLY
         between 0 300; echo "keydown $key"; echo "wait $REPLY"; echo "keyup $key" ;;
      6) between 0 2000; echo "focus off"; echo "wait $REPLY"; echo "focus on" ;;
      7) echo "shot $shots/shot-$i.png" ;;
      *) between 0 3000; echo "wait $REPLY" ;;
    esac
    between 0 400; echo "wait $REPLY"
  done
}

# Writes session n's script and options; run here, in order, so that the
# seed alone fixes every session.
prepare() {
  local n=$1 dir=$work/$n
  mkdir -p "$dir"
  {
    if (( n % 5 == 0 )); then
      grep -v '^#' "$here/../golden/campaign-shop.script"  # a Campaign into the shop
    else
      menus
    fi
    between 20 120
    actions "$REPLY" "$dir"
  } >"$dir/script"
  if (( n % 5 == 0 )); then
    : >"$dir/options"
  else
    start_tick
    echo "--start-tick $REPLY" >"$dir/options"
  fi
}

# Plays session n and judges it; a failed one is kept.
play() {
  local n=$1 dir=$work/$1 status=0 why=""
  read -ra options <"$dir/options" || true
  (cd "$dir" && timeout "$time_limit" "$bin/game-sim" "${options[@]}" script >out 2>err) || status=$?
  if (( status != 0 )); then why="exit $status"
  elif [ -s "$dir/err" ]; then why="output on stderr"
  elif ! grep -qxE 'frames [0-9]+, virtual ms [0-9]+, sounds [0-9]+' "$dir/out"; then why="no summary line"
  elif ! grep -q "Main loop stopped" "$dir/log.txt" 2>/dev/null; then why="no \"Main loop stopped\" in the log"
  fi
  if [ -n "$why" ]; then
    echo "soak: session $n failed ($why); kept in $dir" >&2
    head -20 "$dir/err" >&2
    return 1
  fi
  sed -E 's/^frames ([0-9]+), virtual ms ([0-9]+).*/\1 \2/' "$dir/out" >"$work/$n.played"
  rm -rf "$dir"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export work bin time_limit
export -f play
started=$SECONDS
for (( n = 0; n < sessions; ++n )); do prepare "$n"; done
if ! seq 0 $(( sessions - 1 )) | xargs -P 2 -I{} bash -c 'play {}'; then
  echo "soak: failed; the failed sessions are kept in $work" >&2
  exit 1
fi
read -r frames ms < <(cat "$work"/*.played | awk '{ f += $1; m += $2 } END { print f, m }')
rm -rf "$work"
echo "soak: $sessions sessions passed in $(( SECONDS - started )) s: $frames frames, $(( ms / 1000 )) virtual s"
