#!/usr/bin/env bash
# The terminal shows only the game's own lines: started with no audio
# driver named on a machine without a sound server, and started with no
# display at all, the libraries under the window say nothing on stderr.
source "$(dirname "$0")/window_lib.sh" "$@"

# Every line on stderr is one of the game's own ("mopster: ...").
only_own_lines() {
  local what=$1 file=$2
  if grep -v '^mopster: ' "$file" >"$WORK/stray"; then
    fail "$what, stderr has lines that are not the game's: $(head -n 3 "$WORK/stray")"
  fi
}

# No audio driver named: SDL tries what the machine has (its sound library
# prints a page of complaints when there is no sound card and no server).
# The sound server's client keeps its runtime folder in TMPDIR: the test's own.
mkdir -p "$WORK/run" "$WORK/tmp"
(cd "$WORK/run" &&
  exec env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$WORK/config" TMPDIR="$WORK/tmp" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$MOPSTER" --trace trace.jsonl --scale 1 >stdout 2>stderr) &
GAME_PID=$!
wait_trace '"event":"startup"'
kill "$GAME_PID"
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "with no audio driver named, the game ended with exit code $EXIT_CODE"
only_own_lines "with no audio driver named" "$WORK/run/stderr"
echo "no audio driver named: $(wc -l <"$WORK/run/stderr") line(s) on stderr, all the game's"

# No display: one line, the game's, and a failing exit code.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u XDG_RUNTIME_DIR \
  XDG_CONFIG_HOME="$WORK/config" TMPDIR="$WORK/tmp" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$MOPSTER" >"$WORK/stdout" 2>"$WORK/stderr" || code=$?
[ "$code" -ne 0 ] || fail "with no display, the game did not fail"
only_own_lines "with no display" "$WORK/stderr"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "with no display, the game said: $(cat "$WORK/stderr")"
grep -q 'graphical desktop' "$WORK/stderr" || fail "with no display, the game said: $(cat "$WORK/stderr")"
echo "PASS"
