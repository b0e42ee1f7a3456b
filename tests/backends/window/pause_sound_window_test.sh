#!/usr/bin/env bash
# A pause in the middle of the title tune, on a real audio device (SDL's
# disk driver): the speaker falls silent for as long as the pause lasts, and
# the tune then goes on where it stopped, none of it lost.
source "$(dirname "$0")/window_lib.sh" "$@"

AUDIO_DRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/tune.raw"
start_game
wait_trace '"event":"startup"'
press space
wait_trace '"scene":"title","frame":1,'
sleep 3
press Pause
sleep 2
press x
sleep 9
press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
python3 "$HERE/audio_check.py" paused "$SDL_DISKAUDIOFILE" 1800 ||
  fail "the pause did not hold the tune"
echo "PASS"
