#!/usr/bin/env bash
# The window destroyed from outside, at the instructions page and in the
# title's walk: the game says so in one line and ends cleanly, as when the
# window is closed.
source "$(dirname "$0")/window_lib.sh" "$@"

for moment in instructions title; do
  rm -rf "$WORK/run"
  start_game --scale 2
  wait_trace '"event":"startup"'
  if [ "$moment" = title ]; then
    press space
    wait_trace '"scene":"title","frame":2,'
  fi
  xdotool windowclose "$WID"
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "at the $moment, the lost window ended the game with exit code $EXIT_CODE"
  lines=$(wc -l <"$WORK/run/stderr")
  [ "$lines" -eq 1 ] || fail "at the $moment, the game said $lines lines instead of one"
  grep -q "the window was closed from outside" "$WORK/run/stderr" ||
    fail "at the $moment, the game did not say that its window was closed"
done
echo "PASS"
