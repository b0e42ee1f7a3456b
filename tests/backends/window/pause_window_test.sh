#!/usr/bin/env bash
# Pause in play: the Pause key, Ctrl+P and losing the focus each stop game
# time (no tick ends, the speaker's log stays quiet) while the wall clock
# runs on; "PAUSED" and "ANY KEY" show over the picture; the key that continues never
# reaches the game; a signal still ends a paused game.
source "$(dirname "$0")/window_lib.sh" "$@"

ticks() { count_trace '"scene":"play"'; }
sounds() { wc -l <"$WORK/run/sound.jsonl"; }

# Game time stands still for a second and a half, and nothing is queued.
expect_paused() {
  local why=$1 t0 s0
  sleep 0.3
  t0=$(ticks)
  s0=$(sounds)
  sleep 1.5
  [ "$(ticks)" -eq "$t0" ] || fail "$why: play went on while paused ($t0 -> $(ticks) ticks)"
  [ "$(sounds)" -eq "$s0" ] || fail "$why: sound was queued while paused"
  PAUSED_AT=$t0
}

# Play goes on after the continuing key.
expect_running() {
  local why=$1
  wait_count '"scene":"play"' $((PAUSED_AT + 20)) 5 || fail "$why: play did not go on"
}

start_game --sound-log sound.jsonl
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_count '"scene":"play"' 20

press Pause
expect_paused "the Pause key"
grab "$WORK/paused.ppm"
notice=$(python3 "$HERE/picture_check.py" cells "$WORK/paused.ppm" 40 12 18 23)
hint=$(python3 "$HERE/picture_check.py" cells "$WORK/paused.ppm" 40 14 17 24)
gap=$(python3 "$HERE/picture_check.py" cells "$WORK/paused.ppm" 40 13 17 24)
echo "brightness where PAUSED is written: $notice, ANY KEY under it: $hint, between: $gap"
[ "$notice" -gt 40 ] || fail "no PAUSED notice over the picture (brightness $notice)"
[ "$hint" -gt 20 ] || fail "the notice does not say how to go on (brightness $hint)"
[ "$gap" -lt 5 ] || fail "the notice's lines are not apart (brightness $gap between them)"
# Esc continues; had it reached the game, play would have ended.
press Escape
expect_running "Esc after Pause"
[ "$(count_trace '"event":"escape"')" -eq 0 ] || fail "the key that continued reached the game"

# The pause shows in the trace as a tick whose wall time jumped.
python3 - "$WORK/run/trace.jsonl" <<'PY' || fail "the trace shows no pause of game time"
import json, sys
ticks = [json.loads(l) for l in open(sys.argv[1]) if '"scene":"play"' in l]
gaps = [(b["wall"] - a["wall"], b["t"] - a["t"], b["tick"]) for a, b in zip(ticks, ticks[1:])]
wall, game, tick = max(gaps)
print(f"longest pause before tick {tick}: {wall:.0f} ms of wall time, {game:.0f} ms of game time")
sys.exit(0 if wall >= 1500 and game <= 50 else 1)
PY

x0=$(last_tick_field heroX)
press ctrl+p
expect_paused "Ctrl+P"
press Right
expect_running "Right after Ctrl+P"
sleep 0.3
[ "$(last_tick_field heroX)" -eq "$x0" ] || fail "the right arrow that continued moved Rix"

# The focus goes to the root window, as when the player clicks elsewhere.
ROOT=$(xdotool search --maxdepth 0 --name '' | head -n 1)
xdotool windowfocus "$ROOT" 2>/dev/null || fail "cannot take the focus away"
expect_paused "losing the focus"
press space
expect_running "Space after the focus came back"
sleep 0.3
[ "$(count_trace '"heroState":2,')" -eq 0 ] || fail "the space that continued made Rix jump"

# SIGTERM still ends a paused game at once and cleanly.
press Pause
expect_paused "the Pause key again"
kill -TERM "$GAME_PID"
wait_exit 5
[ "$EXIT_CODE" -eq 0 ] || fail "SIGTERM while paused ended the game with exit code $EXIT_CODE"
echo "PASS"
