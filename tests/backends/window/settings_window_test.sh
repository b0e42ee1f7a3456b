#!/usr/bin/env bash
# The settings survive a restart: the menu's S and C and the window's size
# are written to the settings file and the next run starts with them. Each
# bad line in the file is said once, naming the file and line, and the rest
# of the file still counts; a change rewrites only its own value. --config reads and keeps another file. A read-only
# file, or one that is no plain file, is said once and never replaced.
source "$(dirname "$0")/window_lib.sh" "$@"

INI="$WORK/config/mopster/mopster.ini"
# The line that counts: the last good one (a bad one before it stays).
setting() { grep -E "^$1 = " "$2" | tail -n 1 | cut -d' ' -f3; }
first_tick() { trace | grep '"scene":"play"' | head -n 1; }

start_game
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press c
wait_trace '"event":"poll","key":"c"'
press s
wait_trace '"event":"poll","key":"s"'
sleep 0.3
[ "$(setting control "$INI")" = joystick ] || fail "C was not kept: $(cat "$INI" 2>&1)"
[ "$(setting sound "$INI")" = off ] || fail "S was not kept: $(cat "$INI")"
xdotool windowsize --sync "$WID" 700 500
sleep 0.3
press Escape
wait_exit 10
[ "$(setting width "$INI")x$(setting height "$INI")" = 700x500 ] ||
  fail "the window's size was not kept: $(cat "$INI")"

mv "$WORK/run" "$WORK/run1"
start_game --sound-log sound.jsonl
wait_trace '"event":"startup"'
size=$(xdotool getwindowgeometry "$WID" | grep -Eo '[0-9]+x[0-9]+')
[ "$size" = 700x500 ] || fail "the kept size gave a window of $size"
press space
wait_trace '"event":"menu"'
sleep 0.5
[ "$(grep -c '"tone"' "$WORK/run/sound.jsonl" || true)" -eq 0 ] || fail "sound off was not kept"
# control = joystick was kept, but no pad is plugged in: the keyboard steers,
# and the game says so once.
[ "$(grep -c 'control = joystick, but no game pad is plugged in; playing with the keyboard' \
  "$WORK/run/stderr" || true)" -eq 1 ] || fail "the fallback to the keyboard was not said once"
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
first_tick | grep -q '"joystickMode":false' || fail "with no pad, joystick control was not left"
sleep 0.3
startX=$(last_tick_field heroX)
hold Right 0.6
sleep 0.3
movedX=$(last_tick_field heroX)
[ "$movedX" -gt "$startX" ] || fail "the right arrow did not move Rix right ($startX -> $movedX)"
[ "$(wc -l <"$WORK/run/stderr")" -eq 1 ] || fail "more than the one line on stderr: $(cat "$WORK/run/stderr")"
kill "$GAME_PID"
wait_exit 5
[ "$(setting control "$INI")" = joystick ] || fail "the fallback was saved over control = joystick"

# A bad value on line 3: one line on stderr, and line 4 still counts.
printf '[game]\n# by hand\ncontrol = mouse\nsound = off\n' >"$WORK/other.ini"
cp "$WORK/other.ini" "$WORK/other.before"
mv "$WORK/run" "$WORK/run2"
start_game --config "$WORK/other.ini" --sound-log sound.jsonl
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
[ "$(wc -l <"$WORK/run/stderr")" -eq 1 ] || fail "not one line on stderr for the bad file"
grep -q "^mopster: $WORK/other.ini line 3: " "$WORK/run/stderr" ||
  fail "the message does not name the file and line"
[ "$(grep -c '"tone"' "$WORK/run/sound.jsonl" || true)" -eq 0 ] || fail "sound = off on line 4 was lost"
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
first_tick | grep -q '"joystickMode":false' || fail "a bad control value did not fall back to auto"
cmp -s "$WORK/other.ini" "$WORK/other.before" || fail "the file was rewritten though nothing changed"
press Escape
wait_trace '"event":"escape"'
press c
sleep 0.3
[ "$(setting control "$WORK/other.ini")" = joystick ] || fail "--config's file did not keep C"
kill "$GAME_PID"
wait_exit 5

# A file kept by hand: each bad line is said once with its number, and S
# rewrites only the value of sound; comments, the order, Windows line ends,
# the byte order mark, unknown lines, bad lines, a missing last line end and
# a binding to Jump all stay as they were.
printf '\xef\xbb\xbf# my settings\r\n[game]\r\n; quiet at night\r\nsound = on   ; loud\r\nlives = 9\r\n\r\n[window]\r\nscaling = huge\r\n[keys]\r\nQ = Jump\r\n[mods]\r\ncheat = yes' >"$WORK/mine.ini"
sed 's/^sound = on/sound = off/' "$WORK/mine.ini" >"$WORK/mine.expected"
mv "$WORK/run" "$WORK/run3"
start_game --config "$WORK/mine.ini"
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press s
wait_trace '"event":"poll","key":"s"'
sleep 0.3
cmp -s "$WORK/mine.ini" "$WORK/mine.expected" ||
  fail "S changed more than sound: $(od -c "$WORK/mine.ini" | head -n 20)"
kill "$GAME_PID"
wait_exit 5
cmp -s "$WORK/mine.ini" "$WORK/mine.expected" || fail "the file changed again at the end"
said=$(grep -o "^mopster: $WORK/mine.ini line [0-9]*: " "$WORK/run/stderr" | grep -o 'line [0-9]*' | tr '\n' ' ')
[ "$said" = "line 5 line 8 line 12 " ] || fail "the bad lines said were: $said"
[ "$(wc -l <"$WORK/run/stderr")" -eq 3 ] || fail "not one line on stderr for each bad line"

# Each is named once on stderr; S at the menu then changes nothing on disk.
# A FIFO must not hold the start.
keeps_file() {
  local file=$1 said=$2
  mv "$WORK/run" "$WORK/run.before.$(basename "$file")"
  start_game --config "$file"
  wait_trace '"event":"startup"'
  press space
  wait_trace '"event":"menu"'
  press s
  wait_trace '"event":"poll","key":"s"'
  sleep 0.3
  [ "$(wc -l <"$WORK/run/stderr")" -eq 1 ] || fail "not one line on stderr for $file"
  grep -q "^mopster: $file $said" "$WORK/run/stderr" || fail "$file: not said as $said"
  kill "$GAME_PID"
  wait_exit 5
}
printf '[game]\nsound = off\n' >"$WORK/kept.ini"
chmod 444 "$WORK/kept.ini"
cp -p "$WORK/kept.ini" "$WORK/kept.before"
keeps_file "$WORK/kept.ini" "is read-only"
cmp -s "$WORK/kept.ini" "$WORK/kept.before" || fail "the read-only file was rewritten"
[ "$(stat -c %a "$WORK/kept.ini")" = 444 ] || fail "the read-only file became $(stat -c %a "$WORK/kept.ini")"
mkfifo "$WORK/fifo.ini"
keeps_file "$WORK/fifo.ini" "is not a plain file"
[ -p "$WORK/fifo.ini" ] || fail "the FIFO was replaced"
echo "PASS"
