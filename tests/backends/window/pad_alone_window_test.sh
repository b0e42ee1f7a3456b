#!/usr/bin/env bash
# A pad alone and the key strip in a real X window: the whole game from the
# first "Press any key" to leaving with pad buttons only, and taps, clicks and
# the pad on the strip, run by the window's test program on SDL's x11 driver
# with SDL's virtual pad.
source "$(dirname "$0")/window_lib.sh" "$@"

TESTS="$(dirname "$MOPSTER")/test_backends_window"
[ -x "$TESTS" ] || fail "no window test program beside $MOPSTER"
mkdir -p "$WORK/run"
(cd "$WORK/run" &&
  env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK/config" \
    "$TESTS" --gtest_filter='PadAlone.*:StripWindow.*' >"$WORK/run/out" 2>&1) || {
  cat "$WORK/run/out" >&2
  fail "the pad and strip tests failed in the X window"
}
grep -q '\[  PASSED  \] 3 tests' "$WORK/run/out" || { cat "$WORK/run/out" >&2; fail "not all three ran"; }
echo "PASS"
