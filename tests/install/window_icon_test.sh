#!/usr/bin/env bash
# The real window under Xvfb carries Rix's icon, the installed 64-pixel one.
#   window_icon_test.sh PATH-TO-MOPSTER ICON-PNG
ICON=$(realpath "$2")
source "$(dirname "$0")/../window/window_lib.sh" "$@"
command -v xprop >/dev/null || fail "missing xprop (scripts/deps.sh test installs it)"

start_game
# The icon comes just after the window appears: the game gives it before its
# first picture.
wait_trace '"event":"startup"'
for _ in $(seq 50); do
  xprop -id "$WID" -notype 32c _NET_WM_ICON >"$WORK/icon.txt" || fail "xprop cannot read the window"
  grep -q = "$WORK/icon.txt" && break
  sleep 0.1
done
convert "$ICON" -depth 8 rgba:"$WORK/expected.rgba" || fail "cannot read $ICON"
python3 - "$WORK/icon.txt" "$WORK/expected.rgba" <<'PY' || fail "the window's icon is not Rix"
import sys
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit(f"the window has no icon: {text.strip()}")
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
width, height, pixels = values[0], values[1], values[2:]
raw = open(sys.argv[2], "rb").read()
expected = [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]
if (width, height) != (64, 64) or len(pixels) < len(expected):
    sys.exit(f"the window's icon is {width}x{height}, expected 64x64")
for i, (got, want) in enumerate(zip(pixels, expected)):
    if got >> 24 == 0 and want >> 24 == 0:
        continue
    if got != want:
        sys.exit(f"icon pixel ({i % width},{i // width}) is {got:#010x}, expected {want:#010x}")
PY
press Escape
echo "window icon: 64x64, Rix"
