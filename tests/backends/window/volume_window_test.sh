#!/usr/bin/env bash
# The volume setting sets the level of what the speaker plays through a real
# audio device (SDL's disk driver writes the samples to a file): the title
# tune's peak at 50 is half its peak at 100, the default, and 0 is silence.
source "$(dirname "$0")/window_lib.sh" "$@"

AUDIO_DRIVER=disk
mkdir -p "$WORK/config/mopster"
peak_at() {
  local volume=$1
  if [ "$volume" = default ]; then
    rm -f "$WORK/config/mopster/mopster.ini"
  else
    printf '[game]\nvolume = %s\n' "$volume" >"$WORK/config/mopster/mopster.ini"
  fi
  rm -rf "$WORK/run"
  export SDL_DISKAUDIOFILE="$WORK/tune-$volume.raw"
  start_game --scale 1
  wait_trace '"event":"startup"'
  press space
  wait_trace '"scene":"title","frame":1,'
  sleep 1.5
  press Escape
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "volume $volume: exit code $EXIT_CODE"
  python3 "$HERE/audio_check.py" peak "$SDL_DISKAUDIOFILE"
}

full=$(peak_at default)
half=$(peak_at 50)
none=$(peak_at 0)
echo "title tune's peak: $full by default, $half at volume 50, $none at volume 0"
python3 - "$full" "$half" "$none" <<'CHECK' || fail "the volume does not set the level"
import sys
full, half, none = map(float, sys.argv[1:])
ok = abs(full - 0.2) <= 0.002 and abs(half - full / 2) <= 0.002 and none == 0
sys.exit(0 if ok else 1)
CHECK
echo "PASS"
