#!/usr/bin/env bash
# F12 by default saves the picture as the player sees it: 1280x960, equal
# pixel for pixel to what a window of that size shows at that moment (drawn
# by the CPU; OpenGL's own rounding aside), in each scaling and in the
# palette chosen.
source "$(dirname "$0")/window_lib.sh" "$@"

shots() { find "$WORK/pictures/mopster" -name 'mopster-*.png' 2>/dev/null | sort; }

mkdir -p "$WORK/config/mopster"
for look in "sharp standard" "integer amber" "nearest alternate"; do
  read -r scaling palette <<<"$look"
  printf '[window]\nwidth = 1280\nheight = 960\nscaling = %s\npalette = %s\n' "$scaling" "$palette" \
    >"$WORK/config/mopster/mopster.ini"
  rm -rf "$WORK/run" "$WORK/pictures"
  start_game
  wait_trace '"event":"startup"'
  sleep 0.5
  grab "$WORK/window.ppm"
  press F12
  sleep 0.5
  [ "$(shots | wc -l)" -eq 1 ] || fail "$look: F12 wrote $(shots | wc -l) pictures"
  to_ppm "$(shots | head -n 1)" "$WORK/shot.ppm"
  size=$(head -c 20 "$WORK/shot.ppm" | sed -n 2p)
  [ "$size" = "1280 960" ] || fail "$look: the screenshot is $size, not 1280 960"
  # The CPU's drawing is the shot exactly; OpenGL rounds its blends its own
  # way along the pixels' edges (as the presentation paths test allows).
  fuzz=0
  [ "${MOPSTER_PRESENTER:-}" = texture ] && fuzz=3%
  differ=$(compare -metric AE -fuzz "$fuzz" "$WORK/shot.ppm" "$WORK/window.ppm" null: 2>&1 || true)
  [ "$differ" = 0 ] ||
    fail "$look: $differ pixels of the screenshot differ from the window's own picture (by more than $fuzz)"
  # Amber has no blue at all; the standard grey text has.
  blue=$(convert "$WORK/shot.ppm" -channel B -separate -format '%[max]' info:)
  if [ "$palette" = amber ]; then
    [ "$blue" = 0 ] || fail "$look: the screenshot has blue in it (up to $blue), so it is not amber"
  else
    [ "$blue" != 0 ] || fail "$look: the screenshot has no grey text"
  fi
  kill "$GAME_PID"
  wait_exit 10
  echo "$look: F12 saved the window's own 1280x960 picture"
done
echo "PASS"
