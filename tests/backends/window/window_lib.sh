# Shared by the real-window tests: runs the game in a virtual X display,
# finds its window, types on it, grabs it and reads its trace.
#   source window_lib.sh "$@"    ($1: the mopster binary)
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH-TO-MOPSTER" >&2
  exit 2
fi
MOPSTER=$(realpath "$1")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Every test runs in its own X server, with no window manager.
if [ -z "${MOPSTER_WINDOW_TEST_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh test installs it)" >&2; exit 1; }
  done
  export MOPSTER_WINDOW_TEST_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

WORK=$(mktemp -d)
GAME_PID=""
WID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/run/stderr" ]; then
    echo "--- game stderr:" >&2
    cat "$WORK/run/stderr" >&2
  fi
  if [ -f "$WORK/run/trace.jsonl" ]; then
    echo "--- last trace lines:" >&2
    tail -n 5 "$WORK/run/trace.jsonl" | cut -c1-300 >&2
  fi
  exit 1
}

# The same page drawn without a window: a headless run of a script, whose
# `shot` lines write PNGs into $WORK/ref.
reference_shots() {
  mkdir -p "$WORK/ref"
  printf '%s\n' "$@" >"$WORK/ref/script.txt"
  (cd "$WORK/ref" && "$MOPSTER" --headless --script script.txt >/dev/null 2>stderr) ||
    fail "the headless reference run failed: $(cat "$WORK/ref/stderr")"
}

# Starts the real program in $WORK/run (HS.DAT is written there) with a
# trace; extra arguments and the audio driver in $AUDIO_DRIVER. Its settings
# file is $WORK/config/mopster/mopster.ini, its screenshots go to
# $WORK/pictures/mopster. Under the
# sanitizers, leaks are not looked for here: the X11 and D-Bus libraries keep
# memory past exit that no program can free (the backend's own clean-up is
# checked on SDL's dummy drivers).
start_game() {
  mkdir -p "$WORK/run"
  (cd "$WORK/run" &&
    exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${AUDIO_DRIVER:-dummy}" \
      XDG_CONFIG_HOME="$WORK/config" XDG_PICTURES_DIR="$WORK/pictures" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      "$MOPSTER" --trace trace.jsonl "$@" >stdout 2>stderr) &
  GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --name '^mopster$' | head -n 1) || true
  [ -n "$WID" ] || fail "no window named mopster appeared"
}

trace() { cat "$WORK/run/trace.jsonl" 2>/dev/null || true; }

# Waits until the trace has a line matching the extended regex $1, at most
# $2 seconds (default 10).
wait_trace() {
  local pattern=$1 limit=${2:-10} waited=0
  until trace | grep -Eq -- "$pattern"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $pattern"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -le $((limit * 10)) ] || fail "no trace line matching $pattern within ${limit}s"
  done
}

# How many trace lines match $1.
count_trace() { trace | grep -Ec -- "$1" || true; }

# Waits until at least $2 trace lines match $1, at most $3 seconds (default 10).
wait_count() {
  local pattern=$1 want=$2 limit=${3:-10} waited=0
  until [ "$(count_trace "$pattern")" -ge "$want" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $want x $pattern"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -le $((limit * 10)) ] || fail "fewer than $want trace lines matching $pattern within ${limit}s"
  done
}

# Types keys (xdotool names) on the focused window, one at a time.
press() {
  xdotool windowfocus --sync "$WID"
  local k
  for k in "$@"; do
    xdotool key --delay 30 "$k"
  done
}

# Holds a key down for $2 seconds.
hold() {
  xdotool windowfocus --sync "$WID"
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# The window's client area as a PPM file $1.
grab() {
  import -window "$WID" -depth 8 -type TrueColor "ppm:$1" || fail "cannot grab the window"
}

to_ppm() { convert "$1" -depth 8 -type TrueColor "ppm:$2"; }

# Waits at most $1 seconds for the game to end; its exit code goes to EXIT_CODE.
wait_exit() {
  local limit=${1:-10} waited=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -le $((limit * 10)) ] || fail "the game did not end within ${limit}s"
  done
  EXIT_CODE=0
  wait "$GAME_PID" || EXIT_CODE=$?
  GAME_PID=""
}

# The value of numeric field $1 in the last play tick of the trace.
last_tick_field() {
  trace | grep '"scene":"play"' | tail -n 1 | grep -Eo "\"$1\":-?[0-9]+" | cut -d: -f2
}

# A fresh run with a table every score beats, then a game in room 5 where
# walking right drops Rix off the bottom three times: it ends at the name
# entry.
play_to_name_entry() {
  rm -rf "$WORK/run"
  mkdir -p "$WORK/run"
  for place in 1 2 3 4 5; do printf 'LOW\r\n-5 \r\n'; done >"$WORK/run/HS.DAT"
  printf '\032' >>"$WORK/run/HS.DAT"
  start_game --speed 400 --scale 2
  wait_trace '"event":"startup"'
  press space
  wait_trace '"event":"menu"'
  press shift+r shift+i shift+x 5
  wait_trace '"event":"poll","key":"5"'
  press p
  wait_trace '"event":"poll","key":"p"'
  press 1
  for life in 1 2 3; do
    wait_count '"event":"roomEntry","room":5' "$life" 10
    for try in 1 2 3 4 5; do
      [ "$(count_trace '"event":"death"')" -ge "$life" ] && break
      sleep 0.3
      press Right
      sleep 2
    done
    wait_count '"event":"death"' "$life" 10
  done
  wait_trace '"event":"gameOver"' 20
  sleep 1
}
