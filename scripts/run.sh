#!/usr/bin/env bash
# Builds mopster (Release) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/mopster "$@"
