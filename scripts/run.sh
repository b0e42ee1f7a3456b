#!/usr/bin/env bash
# Builds mopster (Release) and starts it; arguments go to the game. The game
# keeps HS.DAT in the directory this is started from.
set -euo pipefail
start=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
scripts/deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cd "$start"
exec "$repo/build/release/mopster" "$@"
