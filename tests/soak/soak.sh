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

pick() { local choices=("$@"); echo "${choices[RANDOM % ${#choices[@]}]}"; }
# A number in [low, high]; RANDOM gives 15 bits, so two make 30.
between() { echo $(( $1 + ((RANDOM << 15 | RANDOM) % ($2 - $1 + 1)) )); }
row() { echo $(( 160 - 15 * $1 + 30 * $2 + 15 )); }  # row i of a menu of n rows

start_tick() {
  case $(( RANDOM % 4 )) in
    0) echo 100000 ;;
    1) echo $(( 4294967295 - $(between 0 30000) )) ;;  # wraps during the session
    2) echo $(( 2147483647 + $(between 0 2) - 1 )) ;;  # the signed middle
    3) echo $(( $(between 0 1073741823) * 4 + RANDOM % 4 )) ;;
  esac
}

# Through the main menu into a game of a random mode and difficulty.
menus() {
  echo "wait 400"
  echo "tap 120 $(row 3 0)"
  echo "wait 700"
  echo "tap 120 $(row 3 $(( RANDOM % 3 )))"
  echo "wait 700"
  echo "tap 120 $(row 3 $(( RANDOM % 3 )))"
  echo "wait 400"
}

# What a restless player does, n times.
actions() {
  local n=$1 shots=$2 i
  for (( i = 0; i < n; ++i )); do
    case $(( RANDOM % 10 )) in
      0 | 1 | 2) echo "tap $(between 0 239) $(between 0 319)" ;;
      3) echo "down $(between 0 239) $(between 0 319)"
         echo "wait $(between 0 50)"
         echo "move $(between 0 239) $(between 0 319)"
         echo "move $(between 0 239) $(between 0 319)"
         echo "up $(between 0 239) $(between 0 319)" ;;
      4) echo "key $(pick 37 38 39 40 13 27 112 113 114 115 $(between 1 254))" ;;
      5) local key; key=$(pick 37 38 39 40 13 27)
         echo "keydown $key"; echo "wait $(between 0 300)"; echo "keyup $key" ;;
      6) echo "focus off"; echo "wait $(between 0 2000)"; echo "focus on" ;;
      7) echo "shot $shots/shot-$i.png" ;;
      *) echo "wait $(between 0 3000)" ;;
    esac
    echo "wait $(between 0 400)"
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
    actions "$(between 20 120)" "$dir"
  } >"$dir/script"
  if (( n % 5 == 0 )); then : >"$dir/options"; else echo "--start-tick $(start_tick)" >"$dir/options"; fi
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
