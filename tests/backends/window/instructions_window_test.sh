#!/usr/bin/env bash
# The real window shows the instructions page as the game draws it, then,
# after a key, the title screen on the graphics screen; Esc at the menu ends
# the program cleanly. --scale 2 opens a smaller window showing the same,
# and Ctrl+C ends the program as cleanly as Esc.
source "$(dirname "$0")/window_lib.sh" "$@"

reference_shots "wait 100" "shot instructions.png" "key Space" "frames 1" "shot title.png" "quit"
to_ppm "$WORK/ref/instructions.png" "$WORK/instructions.ppm"
to_ppm "$WORK/ref/title.png" "$WORK/title.ppm"

start_game
wait_trace '"event":"startup"'
sleep 0.5
grab "$WORK/window1.ppm"
python3 "$HERE/picture_check.py" same "$WORK/window1.ppm" "$WORK/instructions.ppm" ||
  fail "the window does not show the instructions page"

press space
wait_trace '"event":"scoresLoaded"'
wait_trace '"scene":"title","frame":1,'
grab "$WORK/window2.ppm"
# The hero and the bar move from frame to frame; the rest stays put.
python3 "$HERE/picture_check.py" same "$WORK/window2.ppm" "$WORK/title.ppm" 40 ||
  fail "the window does not show the title screen"
counts=$(python3 "$HERE/picture_check.py" colours "$WORK/window2.ppm")
echo "title colours: $counts"
for colour in cyan magenta white; do
  n=$(echo "$counts" | grep -Eo "$colour=[0-9]+" | cut -d= -f2)
  [ "$n" -gt 500 ] || fail "the title screen shows hardly any $colour ($n pixels)"
done

press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "Esc at the menu ended the program with exit code $EXIT_CODE"
[ "$(count_trace '"event":"exit"')" -eq 1 ] || fail "no exit event in the trace"

mv "$WORK/run" "$WORK/first_run"
start_game --scale 2
wait_trace '"event":"startup"'
size=$(xdotool getwindowgeometry "$WID" | grep -Eo '[0-9]+x[0-9]+')
[ "$size" = 640x480 ] || fail "--scale 2 opened a window of $size"
sleep 0.5
grab "$WORK/window3.ppm"
python3 "$HERE/picture_check.py" same "$WORK/window3.ppm" "$WORK/instructions.ppm" ||
  fail "the smaller window does not show the instructions page"
kill -INT "$GAME_PID"
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "Ctrl+C ended the program with exit code $EXIT_CODE"
echo "PASS"
