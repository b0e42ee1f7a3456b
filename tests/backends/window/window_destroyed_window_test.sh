#!/usr/bin/env bash
# The window destroyed from outside, at the instructions page and in the
# title's walk, and the connection to the X server lost, in play, at the name
# entry and with the server itself gone: each time the game says so in one
# line and ends cleanly, as when the window is closed.
source "$(dirname "$0")/window_lib.sh" "$@"

# The game ended as on a close: exit 0 and one line of its own.
ended_as_closed() {
  local moment=$1
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "$moment, the game ended with exit code $EXIT_CODE"
  lines=$(wc -l <"$WORK/run/stderr")
  [ "$lines" -eq 1 ] || fail "$moment, the game said $lines lines instead of one"
  grep -q "the window was closed from outside" "$WORK/run/stderr" ||
    fail "$moment, the game did not say that its window was closed"
}

for moment in instructions title; do
  rm -rf "$WORK/run"
  start_game --scale 2
  wait_trace '"event":"startup"'
  if [ "$moment" = title ]; then
    press space
    wait_trace '"scene":"title","frame":2,'
  fi
  xdotool windowclose "$WID"
  ended_as_closed "at the $moment, with the window closed"
done

# Cut off in play: the recording ends there, as on a close.
rm -rf "$WORK/run"
start_game --scale 2 --record game.txt
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_count '"scene":"play"' 20
xdotool windowkill "$WID"
ended_as_closed "in play, cut off from the X server"
[ "$(tail -n 1 "$WORK/run/game.txt")" = quit ] ||
  fail "the recording does not end where the game did: $(tail -n 2 "$WORK/run/game.txt")"

# Cut off at the name entry: the new score is kept with the name typed so
# far, HS.DAT written whole as on any close.
play_to_name_entry
press a
wait_trace '"event":"poll","key":"a"'
xdotool windowkill "$WID"
ended_as_closed "at the name entry, cut off from the X server"
want=$(printf 'a\r\n 0 \r\n'; for place in 1 2 3 4; do printf 'LOW\r\n-5 \r\n'; done; printf '\032')
[ "$(cat "$WORK/run/HS.DAT")" = "$want" ] ||
  fail "HS.DAT does not hold the entry when the name entry was cut off: $(od -c "$WORK/run/HS.DAT" | head -n 4)"
leftover=$(find "$WORK/run" -name 'HS.DAT?*')
[ -z "$leftover" ] || fail "the game left $leftover"

# The X server itself ends, at the title: a server of this test's own.
rm -rf "$WORK/run"
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
SERVER_PID=$!
exec 3>&-
trap 'kill "$SERVER_PID" 2>/dev/null || true; cleanup' EXIT
for try in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "no X server of the test's own started"
DISPLAY=":$(cat "$WORK/display")" start_game --scale 2
wait_trace '"event":"startup"'
kill "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
ended_as_closed "with the X server gone"
echo "PASS"
