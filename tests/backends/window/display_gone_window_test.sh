#!/usr/bin/env bash
# The X server gone or frozen while the game waits on it, with and without a
# script: the game still ends within a few seconds, keeping the high scores.
#  - The server ends just as the window is first shown, so that SDL waits for
#    the window to be mapped on a dead connection (a preloaded library
#    times it): the game says its one line and ends as on a close.
#  - The server stops answering in the title's walk, and SIGTERM comes: the
#    game, caught waiting for an answer, is ended by the signal.
source "$(dirname "$0")/window_lib.sh" "$@"

PRELOAD="$(dirname "$MOPSTER")/libdisplay_gone_at_show.so"
[ -f "$PRELOAD" ] || fail "no $PRELOAD (it is built with the game)"

SERVER_PID=""
# A game that outlived the test's patience is not waited for.
finish() {
  if [ -n "$GAME_PID" ]; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$SERVER_PID" ]; then kill -KILL "$SERVER_PID" 2>/dev/null || true; fi
  cleanup
}
trap finish EXIT

# An X server of the test's own, on $OWN_DISPLAY.
own_server() {
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  SERVER_PID=$!
  exec 3>&-
  for try in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  [ -s "$WORK/display" ] || fail "no X server of the test's own started"
  OWN_DISPLAY=":$(cat "$WORK/display")"
  rm -f "$WORK/display"
}

end_server() {
  kill -CONT "$SERVER_PID" 2>/dev/null || true
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
  SERVER_PID=""
}

# A table the game has no reason to write, in a fresh run folder.
TABLE=$(for place in 1 2 3 4 5; do printf 'KEPT\r\n 70 \r\n'; done; printf '\032')
fresh_run() {
  rm -rf "$WORK/run"
  mkdir -p "$WORK/run"
  printf '%s' "$TABLE" >"$WORK/run/HS.DAT"
  printf 'key  \nwait 600000\n' >"$WORK/run/title.txt"
}

# Starts the game on the test's own server, as `start_game` does; $1 is
# "script" (a script that walks to the title and waits) or "plain".
start_on_own_server() {
  local mode=$1
  shift
  local args=()
  [ "$mode" = script ] && args=(--script title.txt)
  (cd "$WORK/run" &&
    exec env DISPLAY="$OWN_DISPLAY" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
      XDG_CONFIG_HOME="$WORK/config" "$@" "$MOPSTER" --trace trace.jsonl --scale 2 \
      "${args[@]}" >stdout 2>stderr) &
  GAME_PID=$!
}

table_kept() {
  [ "$(cat "$WORK/run/HS.DAT")" = "$TABLE" ] ||
    fail "$1, HS.DAT changed: $(od -c "$WORK/run/HS.DAT" | head -n 4)"
}

for mode in script plain; do
  fresh_run
  own_server
  # Under the sanitizers the preloaded library comes before their runtime.
  start_on_own_server "$mode" LD_PRELOAD="$PRELOAD" MOPSTER_TEST_SERVER_PID="$SERVER_PID" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  moment="$mode, with the X server gone as the window was shown"
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "$moment, the game ended with exit code $EXIT_CODE"
  [ "$(wc -l <"$WORK/run/stderr")" -eq 1 ] && grep -q "the window was closed from outside" \
    "$WORK/run/stderr" || fail "$moment, the game did not say in one line that its window was closed"
  table_kept "$moment"
  end_server
done

for mode in script plain; do
  fresh_run
  own_server
  start_on_own_server "$mode" env
  moment="$mode, with SIGTERM while the X server did not answer"
  wait_trace '"event":"startup"'
  if [ "$mode" = plain ]; then
    WID=$(DISPLAY="$OWN_DISPLAY" timeout 20 xdotool search --sync --name '^mopster$' | head -n 1) ||
      fail "no window named mopster appeared"
    DISPLAY="$OWN_DISPLAY" xdotool windowfocus --sync "$WID" key space
  fi
  wait_trace '"scene":"title","frame":5,'
  kill -STOP "$SERVER_PID"
  # The game goes on until its next request waits for the server's answer.
  sleep 1
  kill -TERM "$GAME_PID"
  wait_exit 10
  table_kept "$moment"
  end_server
done
echo "PASS"
