#!/usr/bin/env bash
# The title tune through a real audio device (SDL's disk driver, which
# writes the samples to a file): it starts on C at 523 Hz, lasts about
# 9.3 s, and S at the menu silences it at once.
source "$(dirname "$0")/window_lib.sh" "$@"

AUDIO_DRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/tune.raw"
start_game
wait_trace '"event":"startup"'
press space
wait_trace '"scene":"title","frame":1,'
sleep 10.5
press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
python3 "$HERE/audio_check.py" tune "$SDL_DISKAUDIOFILE" || fail "the title tune is wrong"

mv "$WORK/run" "$WORK/first_run"
export SDL_DISKAUDIOFILE="$WORK/cut.raw"
start_game
wait_trace '"event":"startup"'
press space
wait_trace '"scene":"title","frame":1,'
# The first phrase sounds without a break for 2.1 s, then rests: S in its
# middle is heard to stop the sound, however late a busy machine reads it.
sleep 1
press s
wait_trace '"event":"poll","key":"s"'
sleep 1
press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
python3 "$HERE/audio_check.py" cut "$SDL_DISKAUDIOFILE" "$WORK/run/trace.jsonl" ||
  fail "S did not silence the title tune at once"
echo "PASS"
