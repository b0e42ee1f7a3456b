#!/usr/bin/env bash
# Ctrl+C in the console mopster.exe was started from ends the game as SIGINT
# ends the native one: cleanly, its recording closed with the "quit" that
# makes its replay end at the same moment (Windows' own end of the program
# would leave the recording cut). Wine gives a Windows program started from
# cmd in a terminal the terminal as its console, and a SIGINT as Ctrl+C.
source "$(dirname "$0")/wine_lib.sh" "$@"
command -v script >/dev/null || fail "script (util-linux) is missing"

printf 'key Enter\nwait 999999999\n' >"$WORK/long.txt"
ARGS="--headless --score-dir . --script long.txt --record rec.txt"
for when in 1 3; do
  rm -f "$WORK/code" "$WORK/HS.DAT" "$WORK/rec.txt"
  (cd "$WORK" && script -qec "wine cmd /c $(printf %q "$(winpath "$EXE")") $ARGS" \
    /dev/null >"$WORK/said" 2>&1; echo $? >"$WORK/code") &
  GAME_PID=$!
  game=""
  for _ in $(seq 100); do
    # This run's game alone, not another test's mopster.exe.
    game=$(ps -eo pid=,args= | RUN="$(winpath "$EXE") $ARGS" awk '{
      pid = $1; sub(/^ *[0-9]+ /, ""); if ($0 == ENVIRON["RUN"]) { print pid; exit } }')
    [ -n "$game" ] && break
    sleep 0.1
  done
  [ -n "$game" ] || fail "mopster.exe did not start: $(cat "$WORK/said")"
  sleep "$when"
  kill -INT "$game"
  for _ in $(seq 100); do
    [ -f "$WORK/code" ] && break
    sleep 0.1
  done
  [ -f "$WORK/code" ] || fail "Ctrl+C $when s in did not end the game"
  wait "$GAME_PID" || true
  GAME_PID=""
  [ -f "$WORK/HS.DAT" ] || fail "the game had not started"
  last=$(tr -d '\r' <"$WORK/rec.txt" | tail -n 1)
  [ "$last" = quit ] || fail "Ctrl+C $when s in did not end the game cleanly: the recording ends with '$last'"
  echo "Ctrl+C $when s in: the game ended cleanly"
done
echo "PASS"
