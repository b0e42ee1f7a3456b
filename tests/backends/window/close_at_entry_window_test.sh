#!/usr/bin/env bash
# A new high score survives a close during the name entry: the window closed
# (xdotool), SIGTERM and Ctrl+C, each after two typed letters. HS.DAT then
# holds the entry with those letters, written whole, and the game ends as on
# any close.
source "$(dirname "$0")/window_lib.sh" "$@"

reach_entry() {
  play_to_name_entry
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
