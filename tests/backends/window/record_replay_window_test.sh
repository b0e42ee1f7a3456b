#!/usr/bin/env bash
# A game played on the real window with --record, then the recording played
# headless: the two traces are the same, line for line, apart from "wall".
# Then a game cut short in the middle of play (Ctrl+C, which ends the game
# as closing the window does): its recording replays up to that moment,
# headless and in the window.
source "$(dirname "$0")/window_lib.sh" "$@"
TRACE_DIFF="$HERE/../../../scripts/trace-diff"

# Replays $1 headless in a fresh directory, as the live game started without
# HS.DAT, and compares its trace with the live one.
replay_matches() {
  local recording=$1 replay="$WORK/replay_$2"
  mkdir -p "$replay"
  cp "$WORK/run/$recording" "$replay/"
  (cd "$replay" && "$MOPSTER" --headless --script "$recording" --trace trace.jsonl \
    >stdout 2>stderr) || fail "the replay of $recording failed: $(cat "$replay/stderr")"
  "$TRACE_DIFF" "$WORK/run/trace.jsonl" "$replay/trace.jsonl" >"$replay/diff" ||
    fail "the replay of $recording is not the recorded game: $(cat "$replay/diff")"
  echo "$recording: $(cat "$replay/diff")"
}

start_game --record game.txt
wait_trace '"event":"startup"'
press space
wait_trace '"event":"menu"'
press s
wait_trace '"event":"poll","key":"s"'
# No pad: the game is under keyboard control from the start.
press p
wait_trace '"event":"poll","key":"p"'
press 1
wait_trace '"scene":"play"'
hold Right 1.2  # long enough for the key to repeat
sleep 0.2
press space
wait_trace '"scene":"play".*"heroState":2,' 5
sleep 1
press Left
sleep 0.3
press Escape
wait_trace '"event":"escape"' 10
wait_count '"event":"menu"' 2 5
press Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "Esc at the menu ended the program with exit code $EXIT_CODE"

recording="$WORK/run/game.txt"
head -n 1 "$recording" | grep -q '^# mopster' || fail "the recording has no header: $(head -n 3 "$recording")"
rights=$(grep -c '^key Right$' "$recording" || true)
[ "$rights" -ge 2 ] || fail "the held right arrow was recorded $rights times, not repeating"
grep -q '^control keyboard$' "$recording" || fail "the recording does not start under keyboard control"
for k in s p 1 Space Left Esc; do
  grep -q "^key $k\$" "$recording" || fail "key $k is missing from the recording"
done
replay_matches game.txt whole

# The same, cut short in the middle of play.
rm -f "$WORK/run/trace.jsonl" "$WORK/run/HS.DAT"
start_game --record cut.txt
wait_trace '"event":"startup"'
press space p 2
wait_trace '"scene":"play"'
hold Left 0.5
press space
sleep 0.5
# Ctrl+C ends the game as closing the window does: through the same quit.
kill -INT "$GAME_PID"
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "closing the window ended the program with exit code $EXIT_CODE"
tail -n 1 "$WORK/run/cut.txt" | grep -q '^quit$' || fail "the cut recording does not end where the window closed"
replay_matches cut.txt cut

# And the same recording replayed in the window itself, in real time.
cp "$WORK/run/trace.jsonl" "$WORK/cut_live.jsonl"
rm -f "$WORK/run/trace.jsonl" "$WORK/run/HS.DAT"
start_game --script cut.txt
wait_exit 60
[ "$EXIT_CODE" -eq 0 ] || fail "the window's replay ended with exit code $EXIT_CODE"
"$TRACE_DIFF" "$WORK/cut_live.jsonl" "$WORK/run/trace.jsonl" >"$WORK/window_diff" ||
  fail "the window's replay is not the recorded game: $(cat "$WORK/window_diff")"
echo "cut.txt in the window: $(cat "$WORK/window_diff")"
echo "PASS"
