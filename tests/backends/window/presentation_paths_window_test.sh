#!/usr/bin/env bash
# The window draws the same picture whichever way it presents it: drawn by
# the CPU into the window, or scaled by the renderer from a texture (SDL's
# software renderer, whose scaling the CPU path matches pixel for pixel, and
# OpenGL where the display has it, which must show the same cells). Checked
# on the instructions page and the high-score view at several window sizes.
source "$(dirname "$0")/window_lib.sh" "$@"

sizes=(640x480 1000x600 500x700 1280x960)

# Grabs the instructions page and then the high scores at every size, with
# the presentation chosen by the environment; files go to $WORK/$1-*.ppm.
grab_pages() {
  local name=$1 size
  rm -rf "$WORK/run"
  start_game --scale 2
  wait_trace '"event":"startup"'
  # At the top left, so that the largest size still lies wholly on the screen.
  xdotool windowmove --sync "$WID" 0 0
  for size in "${sizes[@]}"; do
    xdotool windowsize --sync "$WID" "${size%x*}" "${size#*x}"
    sleep 0.4
    grab "$WORK/$name-instructions-$size.ppm"
  done
  press space
  wait_trace '"event":"menu"'
  press v
  wait_trace '"event":"poll","key":"v"'
  sleep 1
  for size in "${sizes[@]}"; do
    xdotool windowsize --sync "$WID" "${size%x*}" "${size#*x}"
    sleep 0.4
    grab "$WORK/$name-scores-$size.ppm"
  done
  press Escape
  wait_exit 10
  [ "$EXIT_CODE" -eq 0 ] || fail "$name: the game ended with exit code $EXIT_CODE"
}

MOPSTER_PRESENTER=surface grab_pages surface
MOPSTER_PRESENTER=texture SDL_RENDER_DRIVER=software grab_pages software
MOPSTER_PRESENTER=texture grab_pages texture

for page in instructions scores; do
  for size in "${sizes[@]}"; do
    got=$(identify -format "%wx%h" "$WORK/surface-$page-$size.ppm")
    [ "$got" = "$size" ] || fail "$page: the window is $got, not $size"
    differ=$(compare -metric AE "$WORK/surface-$page-$size.ppm" "$WORK/software-$page-$size.ppm" \
      null: 2>&1 || true)
    echo "$page at $size: $differ pixels differ from the software renderer's"
    [ "$differ" = 0 ] || fail "$page at $size: the CPU's picture is not the software renderer's"
    # OpenGL rounds its blends its own way: along the pixels' edges only.
    near=$(compare -metric AE -fuzz 3% "$WORK/surface-$page-$size.ppm" \
      "$WORK/texture-$page-$size.ppm" null: 2>&1 || true)
    exact=$(compare -metric AE "$WORK/surface-$page-$size.ppm" "$WORK/texture-$page-$size.ppm" \
      null: 2>&1 || true)
    echo "$page at $size: $exact pixels differ from OpenGL's, $near by more than 3%"
    [ "$near" = 0 ] || fail "$page at $size: the texture's picture is not the CPU's"
  done
done
echo "PASS"
