#!/usr/bin/env bash
# mopster.exe's window under wine on a virtual X display, with a player
# profile whose path is not ASCII: the instructions page shows as the
# native window shows it, at the native window's size; real key presses
# reach the game and Rix walks; Pause stops game time; F12 writes a PNG
# into the Pictures folder; HS.DAT and mopster.ini are written in
# %APPDATA%\mopster; Esc at the menu ends the program cleanly.
source "$(dirname "$0")/wine_lib.sh" "$@"

if [ -z "${MOPSTER_WINDOW_TEST_DISPLAY:-}" ]; then
  export MOPSTER_WINDOW_TEST_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
# Wine's desktop, which tells programs the display's size, lives as long as
# the wineserver: this test has a prefix of its own, and its own wineserver
# on this display.
export WINEPREFIX=$WINEPREFIX-window
WINE_USERS=$WINEPREFIX/drive_c/users
WINE_HOME=$WINE_USERS/$(id -un)
bash "$HERE/prefix.sh" start >/dev/null || fail "the window test's wine prefix could not be made"
STOP_WINESERVER=1
WINDOW_LIB=$HERE/../backends/window
RUN=$WORK/run
mkdir -p "$RUN"
trace() { tr -d '\r' 2>/dev/null <"$RUN/trace.jsonl" || true; }
count_trace() { trace | grep -Ec -- "$1" || true; }
wait_trace() {
  local pattern=$1 limit=${2:-20} waited=0
  until trace | grep -Eq -- "$pattern"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $pattern"
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -le $((limit * 10)) ] || fail "no trace line matching $pattern within ${limit}s"
  done
}
ticks() { count_trace '"scene":"play"'; }
last_hero_x() { trace | grep '"scene":"play"' | tail -n 1 | grep -Eo '"heroX":-?[0-9]+' | cut -d: -f2; }
press() {
  xdotool windowfocus --sync "$WID"
  local k
  for k in "$@"; do xdotool key --delay 30 "$k"; done
}
grab() { import -window "$WID" -depth 8 -type TrueColor "ppm:$1" || fail "cannot grab the window"; }
find_window() {
  WID=$(timeout 60 xdotool search --sync --name '^mopster$' | head -n 1) || true
  [ -n "$WID" ] || fail "no window named mopster appeared"
}

# The page as the game draws it, and the native window's size.
mkdir -p "$WORK/ref"
printf '%s\n' "wait 100" "shot instructions.png" "quit" >"$WORK/ref/script.txt"
(cd "$WORK/ref" && "$NATIVE" --headless --script script.txt >/dev/null 2>stderr) ||
  fail "the headless reference run failed"
convert "$WORK/ref/instructions.png" -depth 8 -type TrueColor "ppm:$WORK/instructions.ppm"
(cd "$WORK/ref" && exec env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK/ref" \
  "$NATIVE" --score-dir . >/dev/null 2>stderr) &
GAME_PID=$!
find_window
native_size=$(xdotool getwindowgeometry "$WID" | grep -Eo '[0-9]+x[0-9]+')
kill "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=""

make_profile "Zoë Ünïcode"
DATA=$PROFILE_DIR/AppData/Roaming/mopster
PICTURES=$WINE_HOME/Pictures/mopster
rm -rf "$PICTURES"
(cd "$RUN" && exec env SDL_AUDIODRIVER=dummy bash -c \
  "$(declare -f winpath exe_with_profile); EXE=$(printf '%q' "$EXE"); exe_with_profile $(printf '%q' "$PROFILE") --trace trace.jsonl" \
  >"$RUN/stdout" 2>"$RUN/stderr") &
GAME_PID=$!
find_window
wait_trace '"event":"startup"'
size=$(xdotool getwindowgeometry "$WID" | grep -Eo '[0-9]+x[0-9]+')
[ "$size" = "$native_size" ] || fail "the window is $size, the native one $native_size"
# Wine may take a while to show the first picture on a busy machine.
shown=""
for _ in $(seq 40); do
  sleep 0.25
  grab "$WORK/instructions_window.ppm"
  if python3 "$WINDOW_LIB/picture_check.py" same "$WORK/instructions_window.ppm" \
    "$WORK/instructions.ppm" >"$WORK/check.txt"; then
    shown=1
    break
  fi
done
cat "$WORK/check.txt"
[ -n "$shown" ] || fail "the window does not show the instructions page within 10 s"
echo "the instructions page shows, in a window of $size"

press space
wait_trace '"event":"scoresLoaded"'
[ -f "$DATA/HS.DAT" ] || fail "no HS.DAT in the profile's AppData\\Roaming\\mopster: $(ls -R "$PROFILE_DIR")"
wait_trace '"event":"menu"'
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
x0=$(last_hero_x)
xdotool keydown Right
sleep 1
xdotool keyup Right
sleep 0.3
x1=$(last_hero_x)
[ "$x1" -gt "$x0" ] || fail "Rix did not walk right (heroX $x0 -> $x1)"
echo "Rix walked from x $x0 to $x1"

press Pause
sleep 0.5
t0=$(ticks)
sleep 1.5
[ "$(ticks)" -eq "$t0" ] || fail "play went on while paused ($t0 -> $(ticks) ticks)"
press Escape
sleep 1
[ "$(ticks)" -gt "$t0" ] || fail "play did not go on after the pause"
[ "$(count_trace '"event":"escape"')" -eq 0 ] || fail "the key that continued reached the game"
echo "Pause held the game at tick $t0"

press F12
for _ in $(seq 50); do
  shot=$(ls "$PICTURES"/mopster-*.png 2>/dev/null | head -n 1) || true
  [ -n "$shot" ] && break
  sleep 0.1
done
[ -n "$shot" ] || fail "F12 wrote no PNG into the Pictures folder ($PICTURES)"
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$shot is no PNG"
# The picture as the player sees it, 4:3 (the default screenshot shape).
identify "$shot" | grep -q ' 1280x960 ' || fail "the screenshot is not the 1280x960 picture: $(identify "$shot")"
echo "F12 wrote $(basename "$shot")"

press Escape
wait_trace '"event":"menu".*' 10
sleep 0.5
press s
wait_trace '"event":"poll","key":"s"'
for _ in $(seq 30); do
  [ -f "$DATA/mopster.ini" ] && break
  sleep 0.1
done
grep -q '^sound = off' "$DATA/mopster.ini" 2>/dev/null ||
  fail "S at the menu was not kept in $DATA/mopster.ini: $(cat "$DATA/mopster.ini" 2>&1)"
press Escape
for _ in $(seq 100); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "Esc at the menu did not end the program"
code=0
wait "$GAME_PID" || code=$?
GAME_PID=""
[ "$code" -eq 0 ] || fail "Esc at the menu ended the program with exit code $code"
[ "$(count_trace '"event":"exit"')" -eq 1 ] || fail "no exit event in the trace"
rm -rf "$PICTURES"
echo "PASS"
