#!/usr/bin/env bash
# mopster.exe keeps HS.DAT as the native program does:
# - a save cut short by killing the process leaves the old table or the new
#   one, never anything else;
# - a read-only HS.DAT is read, said once, and left as it is;
# - the file a link in HS.DAT's place leads to is never written. Natively
#   the link is left as it is, said once; wine shows a Linux link to a
#   Windows program as a plain file, whose place mopster.exe may then take
#   (on Windows a link is a reparse point and is left as it is).
# And every bad line of a settings file is said as natively.
source "$(dirname "$0")/wine_lib.sh" "$@"

GAME=$HERE/../replays/high-score-entry.play
SHORT=$HERE/scripts/high_scores_again.txt

# The old table (a fresh one) and the new one (with the game's high score).
mkdir -p "$WORK/native"
(cd "$WORK/native" && "$NATIVE" --headless --score-dir . --script "$SHORT" >/dev/null 2>&1) ||
  fail "the native program could not make a fresh HS.DAT"
cp "$WORK/native/HS.DAT" "$WORK/old.dat"
(cd "$WORK/native" && "$NATIVE" --headless --score-dir . --script "$GAME" >/dev/null 2>&1) ||
  fail "the native game failed"
cp "$WORK/native/HS.DAT" "$WORK/new.dat"
cmp -s "$WORK/old.dat" "$WORK/new.dat" && fail "the game saved no new table"

# How long a whole run takes under wine, and kills spread over its later
# part, where the game ends and saves.
mkdir -p "$WORK/timing"
cp "$WORK/old.dat" "$WORK/timing/HS.DAT"
start=$(date +%s%N)
(cd "$WORK/timing" && wine "$EXE" --headless --score-dir . --script "$(winpath "$GAME")" \
  >/dev/null 2>stderr) || fail "the game failed under wine: $(cat "$WORK/timing/stderr")"
run_ms=$((($(date +%s%N) - start) / 1000000))
cmp -s "$WORK/timing/HS.DAT" "$WORK/new.dat" || fail "under wine the game saved another table"
old=0 new=0
kills=16
for i in $(seq 0 $((kills - 1))); do
  dir=$WORK/kill$i
  mkdir -p "$dir"
  cp "$WORK/old.dat" "$dir/HS.DAT"
  (cd "$dir" && exec wine "$EXE" --headless --score-dir . --script "$(winpath "$GAME")" \
    >/dev/null 2>stderr) &
  GAME_PID=$!
  sleep "$(awk -v ms="$run_ms" -v i="$i" -v n="$kills" 'BEGIN { printf "%.3f", ms * (0.4 + 0.6 * (i + 0.5) / n) / 1000 }')"
  kill -KILL "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  if cmp -s "$dir/HS.DAT" "$WORK/old.dat"; then
    old=$((old + 1))
  elif cmp -s "$dir/HS.DAT" "$WORK/new.dat"; then
    new=$((new + 1))
  else
    fail "a kill left HS.DAT neither the old table nor the new one: $(od -c "$dir/HS.DAT" | head -n 5)"
  fi
done
echo "$kills kills over a ${run_ms} ms game: $old left the old table, $new the new one"

# What each program does with HS.DAT made read-only, and with a link there.
play_both() {
  local setup=$1 side
  shift
  for side in native wine; do
    rm -rf "$WORK/$side"
    mkdir -p "$WORK/$side"
    (cd "$WORK/$side" && eval "$setup")
  done
  (cd "$WORK/native" && "$NATIVE" --headless --score-dir . --script "$GAME" "$@" >stdout 2>stderr) ||
    fail "the native game failed"
  (cd "$WORK/wine" && wine "$EXE" --headless --score-dir . --script "$(winpath "$GAME")" "$@" \
    >stdout 2>stderr) || fail "the game failed under wine"
}
said() { tr -d '\r' <"$WORK/$1/stderr" | sed 's|\.\\|./|g'; }

play_both 'cp "$WORK/old.dat" HS.DAT && chmod a-w HS.DAT'
for side in native wine; do
  cmp -s "$WORK/$side/HS.DAT" "$WORK/old.dat" || fail "$side: the read-only HS.DAT was changed"
  [ "$(said $side | wc -l)" -eq 1 ] || fail "$side: not said once: $(said $side)"
done
[ "$(said native)" = "$(said wine)" ] ||
  fail "a read-only HS.DAT is said natively as '$(said native)', under wine as '$(said wine)'"
echo "a read-only HS.DAT: $(said wine)"

play_both 'printf "not a table" >kept && ln -s kept HS.DAT'
[ -L "$WORK/native/HS.DAT" ] || fail "native: the link in HS.DAT's place was replaced"
for side in native wine; do
  [ "$(cat "$WORK/$side/kept")" = "not a table" ] || fail "$side: the file the link leads to was written"
  [ "$(said $side | wc -l)" -le 1 ] || fail "$side: said more than once: $(said $side)"
  [ -z "$(ls "$WORK/$side" | grep -F 'HS.DAT.new-')" ] || fail "$side: a fresh file was left behind"
done
echo "a link as HS.DAT: natively '$(said native)', under wine '$(said wine)'"

# Every bad line of a settings file is said once, with its number, alike.
play_both 'printf "[game]\r\nsound = loud\r\n[window]\r\nscaling = huge\r\n" >mine.ini' \
  --config mine.ini
[ "$(said wine | grep -c '^mopster: mine.ini line [24]: ')" -eq 2 ] ||
  fail "the two bad lines were not said under wine: $(said wine)"
[ "$(said native)" = "$(said wine)" ] ||
  fail "bad settings lines are said natively as '$(said native)', under wine as '$(said wine)'"
echo "PASS"
