#!/usr/bin/env bash
# On an X display with no window manager (this test's own Xvfb): full screen
# at start and by Alt+Enter covers the whole 1280x1024 screen with the
# picture in its 4:3 box, and Alt+Enter brings back the window as it was.
# --scale 6 does not fit that screen: the window opens at --scale 4 and says
# so once.
source "$(dirname "$0")/window_lib.sh" "$@"

reference_shots "wait 100" "shot instructions.png" "quit"
to_ppm "$WORK/ref/instructions.png" "$WORK/instructions.ppm"

geometry() { xdotool getwindowgeometry "$WID" | grep -Eo '[0-9]+x[0-9]+'; }
shows_instructions() {
  grab "$WORK/$1.ppm"
  python3 "$HERE/picture_check.py" same "$WORK/$1.ppm" "$WORK/instructions.ppm" ||
    fail "$2 does not show the instructions page"
}
wait_geometry() {
  local want=$1 waited=0
  until [ "$(geometry)" = "$want" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -le 30 ] || fail "$2: the window is $(geometry), not $want"
  done
}

start_game --fullscreen
wait_trace '"event":"startup"'
wait_geometry 1280x1024 "--fullscreen"
sleep 0.3
shows_instructions full_start "the full screen at start"

press alt+Return
wait_geometry 960x720 "Alt+Enter out of full screen"
sleep 0.3
shows_instructions windowed "the window after full screen"
press alt+Return
wait_geometry 1280x1024 "Alt+Enter"
sleep 0.3
shows_instructions full_again "full screen by Alt+Enter"
press alt+Return
wait_geometry 960x720 "Alt+Enter back"
sleep 0.3
shows_instructions windowed_again "the window restored"
kill "$GAME_PID"
wait_exit 5

mv "$WORK/run" "$WORK/full_run"
rm -rf "$WORK/config"
start_game --scale 6
wait_trace '"event":"startup"'
wait_geometry 1280x960 "--scale 6 on a 1280x1024 screen"
[ "$(grep -c -- '--scale 6 does not fit' "$WORK/run/stderr")" -eq 1 ] ||
  fail "the lowered scale was not said once on stderr"
[ "$(wc -l <"$WORK/run/stderr")" -eq 1 ] || fail "more than one line on stderr"
echo "PASS"
