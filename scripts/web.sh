#!/usr/bin/env bash
# Builds the browser page into build/web/ (index.html, mopster.js and
# mopster.wasm) with Emscripten. With --serve it then serves the page on
# http://127.0.0.1:8000/ until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
for arg in "$@"; do
  case "$arg" in
    --serve) serve=true ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done
scripts/deps.sh web

# Debian's Emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=build/web
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DMOPSTER_TESTS=OFF \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/$build" >/dev/null
cmake --build build/web-cmake -j "${MOPSTER_JOBS:-$(nproc)}"
size=$(($(stat -c %s "$build/mopster.js") + $(stat -c %s "$build/mopster.wasm")))
echo "The page is in $build/ (index.html, mopster.js, mopster.wasm: $size bytes)"
# What a player downloads stays under a megabyte.
if [ "$size" -ge 1000000 ]; then
  echo "mopster.js and mopster.wasm together are over 1 MB" >&2
  exit 1
fi

if $serve; then
  echo "Serving it on http://127.0.0.1:8000/ (Ctrl+C stops)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$build"
fi
