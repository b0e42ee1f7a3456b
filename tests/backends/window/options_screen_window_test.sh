#!/usr/bin/env bash
# The options screen in the real window: F2 opens it over the paused game
# and closes it; its changes show at once (integer scaling's bars, the
# alternate palette's colours, a key bound on it moving Rix, the volume in
# what the audio device plays) and are in mopster.ini at once; the game stands
# still while it is open, and the recording of a game played through it
# replays headless to the same trace. Sound turned off on it is the game's
# own, as the menu's S makes it.
source "$(dirname "$0")/window_lib.sh" "$@"
TRACE_DIFF="$HERE/../../../scripts/trace-diff"
INI="$WORK/config/mopster/mopster.ini"
check() { python3 "$HERE/options_check.py" "$@"; }

start_game --scale 2 --record game.txt
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
sleep 0.3
grab "$WORK/menu.ppm"
! check shown "$WORK/menu.ppm" || fail "the options screen shows before F2"
read -r _ sharp_last < <(check rows "$WORK/menu.ppm")

press F2
sleep 0.5
grab "$WORK/open.ppm"
check shown "$WORK/open.ppm" || fail "F2 did not show the options screen"
lines=$(trace | wc -l)
sleep 0.6
[ "$(trace | wc -l)" -eq "$lines" ] || fail "the title went on moving behind the options screen"

# Scaling (the fourth line): integer, 640x400 between bars in 640x480.
press Down Down Down Right
sleep 0.4
grab "$WORK/integer.ppm"
read -r first last < <(check rows "$WORK/integer.ppm")
[ "$first" -ge 40 ] && [ "$last" -le 439 ] ||
  fail "integer scaling drew rows $first..$last, not inside 40..439 (sharp reached $sharp_last)"
[ "$sharp_last" -gt 439 ] || fail "sharp scaling drew only to row $sharp_last"
grep -q '^scaling = integer' "$INI" || fail "integer scaling was not kept: $(cat "$INI" 2>&1)"

# Palette (the seventh line): alternate. Key Left (the eighth): A.
press Down Down Down Return Down Return a
sleep 0.3
grep -q '^palette = alternate' "$INI" || fail "the alternate palette was not kept: $(cat "$INI")"
grep -A9 '^\[keys\]' "$INI" | grep -q '^A = Left' || fail "A = Left was not kept: $(cat "$INI")"
press Escape
sleep 0.4
grab "$WORK/closed.ppm"
! check shown "$WORK/closed.ppm" || fail "Esc did not close the options screen"
# The menu in green, red and yellow: none of the game's cyan or magenta shows.
colours=$(python3 "$HERE/picture_check.py" colours "$WORK/closed.ppm")
python3 "$HERE/picture_check.py" colours "$WORK/menu.ppm" | grep -Eq 'cyan=[1-9]' ||
  fail "the menu had no cyan to begin with"
echo "$colours" | grep -q 'cyan=0 magenta=0' || fail "the alternate palette does not show: $colours"

press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
sleep 0.5
x0=$(last_tick_field heroX)
hold a 0.6
sleep 0.2
x1=$(last_tick_field heroX)
[ "$x1" -lt "$x0" ] || fail "A bound to Left did not move Rix left: heroX $x0 then $x1"
press Escape
wait_trace '"event":"escape"' 10
wait_count '"event":"menu"' 2 5
press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "the game ended with exit code $EXIT_CODE"

# Nothing of the options screen is in the game's trace: the recording
# replays headless to the same lines.
mkdir -p "$WORK/replay"
cp "$WORK/run/game.txt" "$WORK/replay/"
(cd "$WORK/replay" && "$MOPSTER" --headless --script game.txt --trace trace.jsonl \
  >stdout 2>stderr) || fail "the replay failed: $(cat "$WORK/replay/stderr")"
"$TRACE_DIFF" "$WORK/run/trace.jsonl" "$WORK/replay/trace.jsonl" >"$WORK/replay/diff" ||
  fail "the replay is not the game played: $(cat "$WORK/replay/diff")"

# Sound off on the screen at the menu: kept, and the game plays without it.
mv "$WORK/run" "$WORK/run1"
start_game
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press F2 Down Return Escape
sleep 0.4
grep -q '^sound = off' "$INI" || fail "sound off was not kept: $(cat "$INI")"
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
trace | grep '"scene":"play"' | head -n 1 | grep -q '"soundOn":false' ||
  fail "the game did not take sound off: $(trace | grep '"scene":"play"' | head -n 1)"
kill "$GAME_PID"
wait_exit 5

# The volume set to 50 on the screen while the title tune plays: what the
# audio device gets after it peaks at half the level before it.
mv "$WORK/run" "$WORK/run2"
rm -f "$INI"
AUDIO_DRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/tune.raw"
start_game --scale 1
wait_trace '"event":"startup"'
press space
wait_trace '"scene":"title","frame":1,'
sleep 0.5
press F2 Down Down Left Left Left Left Left Escape
sleep 0.3
grep -q '^volume = 50' "$INI" || fail "volume 50 was not kept: $(cat "$INI" 2>&1)"
cut_at=$(($(stat -c %s "$SDL_DISKAUDIOFILE") / 4 * 4))
sleep 1.5
press Escape
wait_exit 10
head -c "$cut_at" "$SDL_DISKAUDIOFILE" >"$WORK/before.raw"
tail -c +"$((cut_at + 1))" "$SDL_DISKAUDIOFILE" >"$WORK/after.raw"
before=$(python3 "$HERE/audio_check.py" peak "$WORK/before.raw")
after=$(python3 "$HERE/audio_check.py" peak "$WORK/after.raw")
echo "title tune's peak: $before, then $after at volume 50"
python3 - "$before" "$after" <<'CHECK' || fail "the volume set on the screen does not set the level"
import sys
before, after = map(float, sys.argv[1:])
sys.exit(0 if abs(before - 0.2) <= 0.002 and abs(after - before / 2) <= 0.002 else 1)
CHECK
echo "options screen: opened, changed, kept and replayed"
