#!/usr/bin/env bash
# Makes the README's pictures with the headless harness's `shot`: the title
# screen mid-walk and room 1 after a few steps.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/release/mopster}")
out=$PWD/docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/script" <<SCRIPT
key Enter
frames 60
shot $out/title.png
key c
key p
key 1
ticks 40
key Right
ticks 60
shot $out/room1.png
quit
SCRIPT
(cd "$work" && "$game" --headless --script "$work/script")
