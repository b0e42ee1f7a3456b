#!/usr/bin/env bash
# With `screenshot = raw`, F12 saves the picture as the harness's `shot`
# gives it, says where once and never reaches the game. At the name entry the
# text cursor blinks in the window under the name's next character, and it is
# never in the game's own picture (the raw F12 shot there has none).
source "$(dirname "$0")/window_lib.sh" "$@"

mkdir -p "$WORK/config/mopster"
printf '[window]\nscreenshot = raw\n' >"$WORK/config/mopster/mopster.ini"

reference_shots "wait 100" "shot instructions.png" "quit"

shots() { find "$WORK/pictures/mopster" -name 'mopster-*.png' 2>/dev/null | sort; }

start_game --speed 1000
wait_trace '"event":"startup"'
sleep 0.3
press F12
sleep 0.5
[ "$(shots | wc -l)" -eq 1 ] || fail "F12 wrote $(shots | wc -l) pictures into $WORK/pictures/mopster"
shot=$(shots | head -n 1)
[ "$(grep -c "screenshot saved to $shot" "$WORK/run/stderr")" -eq 1 ] ||
  fail "the path of the screenshot was not said once on stderr"
to_ppm "$shot" "$WORK/shot.ppm"
to_ppm "$WORK/ref/instructions.png" "$WORK/ref.ppm"
cmp -s "$WORK/shot.ppm" "$WORK/ref.ppm" || fail "the screenshot differs from the harness's shot"
# The instructions wait for any key before the scores load: F12 was not one.
[ "$(count_trace '"event":"scoresLoaded"')" -eq 0 ] || fail "F12 reached the game"

# A table every score beats, then a game in room 5 where walking right drops
# Rix off the bottom: three times, and the game is over.
kill "$GAME_PID"
wait_exit 5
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
  # Until Rix has walked off (the first press may come before the room takes keys).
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

# The name begins at row 15, column 20 of the 40-column grid.
lit=0
dark=0
for i in $(seq 1 12); do
  grab "$WORK/entry$i.ppm"
  v=$(python3 "$HERE/picture_check.py" underline "$WORK/entry$i.ppm" 40 15 20)
  echo "grab $i: underline brightness $v"
  [ "$v" -gt 120 ] && lit=$((lit + 1))
  [ "$v" -lt 20 ] && dark=$((dark + 1))
  sleep 0.09
done
[ "$lit" -gt 0 ] || fail "the cursor never showed at the name entry"
[ "$dark" -gt 0 ] || fail "the cursor never blinked off"

press F12
sleep 0.5
entry_shot=$(shots | tail -n 1)
[ "$entry_shot" != "$shot" ] || fail "no second screenshot"
to_ppm "$entry_shot" "$WORK/entry_shot.ppm"
# The game's picture is 320x200: the cell's bottom rows hold no cursor.
v=$(python3 "$HERE/picture_check.py" underline "$WORK/entry_shot.ppm" 40 15 20)
[ "$v" -lt 20 ] || fail "the cursor is in the game's own picture (brightness $v)"

press a
wait_trace '"event":"poll","key":"a"'
lit=0
for i in $(seq 1 8); do
  grab "$WORK/moved$i.ppm"
  v=$(python3 "$HERE/picture_check.py" underline "$WORK/moved$i.ppm" 40 15 21)
  [ "$v" -gt 120 ] && lit=$((lit + 1))
  sleep 0.09
done
[ "$lit" -gt 0 ] || fail "the cursor did not move on after a letter"
echo "PASS"
