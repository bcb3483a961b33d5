# Driving the desktop game in a private Xvfb with real X input. Sourced by the
# end-to-end tests and by the desktop measurements in bench/; every helper
# works in device pixels, the 240 x 320 of the game's own screen.

DEVICE_WIDTH=240
DEVICE_HEIGHT=320

# Under the sanitizers the game's own leaks are still found; the libraries
# under SDL that leave theirs behind are named in lsan.supp.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"

# A game-sim run, a start without a display or a change of focus takes a
# fraction of a second here, under the sanitizers too: one still going after
# this many seconds has hung, and fails the test.
STEP_LIMIT=5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
  done
}

# Starts an X server of its own on a free display (1280 x 1024, so the game
# opens at 3x) and points DISPLAY at it; stop_x ends it.
start_x() {
  local number_file="$1/display-number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>"$1/xvfb.log" &
  XVFB_PID=$!
  local tries
  for tries in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  [ -s "$number_file" ] || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  export DISPLAY=":$(cat "$number_file")"
}

stop_x() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}

# Ends a process of ours that may still run (SIGTERM, which the game takes as
# a close, then SIGKILL), before the X server it draws on goes away.
stop_process() {
  local pid="$1" tries
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for tries in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# find_window PID [SEARCH...]: the visible window of the process, once it
# has one (WINDOW), and where the device screen lies in it (SCALE, LEFT,
# TOP, WINDOW_WIDTH, WINDOW_HEIGHT). xdotool finds it by the SEARCH given
# (the process's own by default; a window under Wine is Wine's, found by
# its title).
find_window() {
  local pid="$1" tries
  shift
  local search=("$@")
  [ ${#search[@]} -gt 0 ] || search=(--pid "$pid")
  WINDOW=
  for tries in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible "${search[@]}" 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before it opened a window"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window of process $pid"
  local info
  info=$(xwininfo -id "$WINDOW")
  WINDOW_WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  WINDOW_HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  local across=$((WINDOW_WIDTH / DEVICE_WIDTH)) down=$((WINDOW_HEIGHT / DEVICE_HEIGHT))
  SCALE=$((across < down ? across : down))
  LEFT=$(((WINDOW_WIDTH - DEVICE_WIDTH * SCALE) / 2))
  TOP=$(((WINDOW_HEIGHT - DEVICE_HEIGHT * SCALE) / 2))
}

# A stylus tap at device pixel (x, y): pressed and lifted on the middle of
# the block of window pixels that shows it.
tap() {
  xdotool mousemove --window "$WINDOW" $((LEFT + $1 * SCALE + SCALE / 2)) \
    $((TOP + $2 * SCALE + SCALE / 2)) mousedown 1 mouseup 1
}

# The device's main menu rows, chosen on the stylus lift between x 60 and 180:
# the first of three rows is at y 115, 30 pixels high. Then the mode menu
# ("Campaign" first) and the difficulty menu ("Easy" first), laid out alike.
# Each menu slides for 300 ms before it takes a tap.
MENU_SLIDE=1
choose_first_row() {
  tap 120 130
  sleep "$MENU_SLIDE"
}
start_campaign() {
  sleep "$MENU_SLIDE"
  choose_first_row  # "New game"
  choose_first_row  # "Campaign"
  choose_first_row  # "Easy"
}

# The same, into a Survival game on Easy ("Survival" is the second row).
start_survival() {
  sleep "$MENU_SLIDE"
  choose_first_row  # "New game"
  tap 120 160       # "Survival"
  sleep "$MENU_SLIDE"
  choose_first_row  # "Easy"
}

# For the measurements: an X server of its own at 3x and a scratch folder
# (work), which go at exit with the game (GAME_PID); PIN runs a command on
# one core when CPU=N is set.
start_measured_x() {
  PIN=()
  [ -n "${CPU:-}" ] && PIN=(taskset -c "$CPU")
  work=$(mktemp -d)
  GAME_PID=
  trap 'stop_process "$GAME_PID"; stop_x; rm -rf "$work"' EXIT
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_x "$work"
}

# $GAME there, led into a Survival game (GAME_PID, WINDOW, SCALE, LEFT, TOP).
start_measured_survival() {
  start_measured_x
  (cd "$work" && exec "${PIN[@]}" "$GAME") 2>"$work/stderr" &
  GAME_PID=$!
  find_window "$GAME_PID"
  start_survival
}

# The menu button, bottom right of the battle.
open_pause_menu() {
  tap 225 305
  sleep "$MENU_SLIDE"
}

# Waits up to 3 seconds for the game (GAME_PID) to end (it takes a fraction
# of one, under the sanitizers too); its exit status in STATUS.
wait_for_end() {
  local tries
  for tries in $(seq 30); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  STATUS=0
  wait "$GAME_PID" || STATUS=$?
  GAME_PID=
}

# Asks the window to close as a window manager's close button does.
close_window() {
  "$CLOSE_WINDOW" "$WINDOW" || fail "could not ask window $WINDOW to close"
}

# CPU seconds a live process's threads have run so far, to the microsecond
# (the scheduler's own count; the clock ticks of /proc/PID/stat are 10 ms).
cpu_seconds() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.6f\n", ns / 1e9 }'
}
