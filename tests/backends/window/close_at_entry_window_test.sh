#!/usr/bin/env bash
# A new high score survives a close during the name entry: the window closed
# (xdotool), SIGTERM and Ctrl+C, each after two typed letters. HS.DAT then
# holds the entry with those letters, written whole, and the game ends as on
# any close.
source "$(dirname "$0")/window_lib.sh" "$@"

# A table every score beats, then a game in room 5 where walking right drops
# Rix off the bottom: three times, and the game is over.
reach_entry() {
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
  press shift+q
  wait_trace '"event":"poll","key":"Q"'
  press shift+z
  wait_trace '"event":"poll","key":"Z"'
}

for how in close TERM INT; do
  reach_entry
  case $how in
    close) xdotool windowclose "$WID" ;;
    *) kill "-$how" "$GAME_PID" ;;
  esac
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "$how at the name entry: exit code $EXIT_CODE"
  want=$(printf 'QZ\r\n 0 \r\n'; for place in 1 2 3 4; do printf 'LOW\r\n-5 \r\n'; done; printf '\032')
  got=$(cat "$WORK/run/HS.DAT")
  [ "$got" = "$want" ] || fail "$how at the name entry: HS.DAT holds $(od -c "$WORK/run/HS.DAT" | head -n 4)"
  leftover=$(find "$WORK/run" -name 'HS.DAT?*')
  [ -z "$leftover" ] || fail "$how at the name entry: the game left $leftover"
  grep -q '"event":"highScore","place":1,"name":"QZ"' "$WORK/run/trace.jsonl" ||
    fail "$how at the name entry: no highScore line for QZ in the trace"
  echo "$how at the name entry: HS.DAT keeps QZ"
done
echo "PASS"
