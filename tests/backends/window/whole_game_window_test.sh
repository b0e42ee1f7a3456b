#!/usr/bin/env bash
# A game as a new player plays it, on the real window with the real keys:
# past the instructions, level 1 under keyboard control with no key to learn
# (no pad is plugged in), Rix walks and jumps, Esc back to the menu, the high
# scores, Esc to leave.
source "$(dirname "$0")/window_lib.sh" "$@"

reference_shots "key Space" "wait 300" "key c" "wait 300" "key v" "wait 1000" \
  "shot scores.png" "quit"
to_ppm "$WORK/ref/scores.png" "$WORK/scores.ppm"

start_game
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'

press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"event":"level","level":1,'
wait_trace '"event":"roomEntry","room":1,'
wait_trace '"scene":"play"'
[ "$(trace | grep '"scene":"play"' | head -n 1 | grep -c '"joystickMode":false')" -eq 1 ] ||
  fail "with no pad the game did not start under keyboard control"

startX=$(last_tick_field heroX)
hold Right 0.6
sleep 0.3
movedX=$(last_tick_field heroX)
echo "heroX $startX -> $movedX after the right arrow"
[ "$movedX" -gt "$startX" ] || fail "the right arrow did not move Rix right ($startX -> $movedX)"

press space
wait_trace '"scene":"play".*"heroState":2,' 5
echo "Rix jumped"
# Esc works on foot: wait for the landing first.
sleep 1
press Escape
wait_trace '"event":"escape"' 10
wait_count '"event":"menu"' 2 5

press v
wait_trace '"event":"poll","key":"v"'
sleep 1
grab "$WORK/scores_window.ppm"
python3 "$HERE/picture_check.py" same "$WORK/scores_window.ppm" "$WORK/scores.ppm" ||
  fail "V did not show the high scores"

press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "Esc at the menu ended the program with exit code $EXIT_CODE"
[ "$(count_trace '"event":"exit"')" -eq 1 ] || fail "no exit event in the trace"
[ -f "$WORK/run/HS.DAT" ] || fail "no HS.DAT in the directory the game ran in"
echo "PASS"
