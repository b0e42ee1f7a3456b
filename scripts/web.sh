#!/usr/bin/env bash
# Builds the browser page into build/web/ with Emscripten: index.html,
# mopster.js and mopster.wasm, the web app manifest and its icons (drawn
# from Rix's sprite by the game's own code, built for this machine), and the
# service worker that keeps the page for playing offline.
#   --serve    then serves the page on http://127.0.0.1:8000/ until Ctrl+C
#   --release  then writes build/web/mopster-web-<version>.zip, the page's
#              files to unpack into any folder of any static web host
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
release=false
for arg in "$@"; do
  case "$arg" in
    --serve) serve=true ;;
    --release) release=true ;;
    *) echo "usage: scripts/web.sh [--serve] [--release]" >&2; exit 2 ;;
  esac
done
scripts/deps.sh web
jobs=${MOPSTER_JOBS:-$(nproc)}

# Debian's Emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build=build/web
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DMOPSTER_TESTS=OFF \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/$build" >/dev/null
# The list of functions that sleep names them as the code has them; the
# optimiser inlines some away before Asyncify reads the list, which it says
# once for each: that is expected, and not repeated here.
cmake --build build/web-cmake -j "$jobs" 2>&1 |
  { grep -v '^warning: Asyncify onlylist contained a non-' || true; }

# The icons, by the tool that draws the desktop's and the Windows program's.
cmake -S . -B build/web-host -DCMAKE_BUILD_TYPE=Release -DMOPSTER_TESTS=OFF >/dev/null
cmake --build build/web-host --target mopster_draw_icons -j "$jobs" >/dev/null
build/web-host/mopster_draw_icons --web "$build"
cp backends/web/index.html backends/web/offline.js backends/web/manifest.webmanifest "$build/"

# The files a player's browser keeps, and the build's name: a hash of them
# all, which names the service worker's cache.
files=(index.html mopster.js mopster.wasm offline.js manifest.webmanifest
  icon-192.png icon-512.png icon-maskable.png)
hash=$(cd "$build" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'%s', " "${files[@]}")
sed -e "s/@BUILD@/$hash/" -e "s/@FILES@/${list%, }/" backends/web/sw.js >"$build/sw.js.new"
mv "$build/sw.js.new" "$build/sw.js"

size=$(($(stat -c %s "$build/mopster.js") + $(stat -c %s "$build/mopster.wasm")))
gzipped=0
for f in "${files[@]}" sw.js; do
  gzipped=$((gzipped + $(gzip -9 -c "$build/$f" | wc -c)))
done
echo "The page is in $build/ (build $hash; mopster.js and mopster.wasm: $size bytes;" \
  "all its files after gzip: $gzipped bytes)"
# What a player downloads stays small (225 KB when this was written, of
# which 185 KB are the program and 35 KB its JavaScript): a new heavy
# dependency, or Asyncify rebuilding more of the program, shows here.
limit=226000
if [ "$gzipped" -ge "$limit" ]; then
  echo "the page's files after gzip are $gzipped bytes, over $limit" >&2
  exit 1
fi

if $release; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web-cmake/CMakeCache.txt)
  zip="$build/mopster-web-$version.zip"
  python3 - "$build" "$zip" "${files[@]}" sw.js <<'EOF'
import os, sys, zipfile
folder, target, names = sys.argv[1], sys.argv[2], sorted(sys.argv[3:])
# The same files give the same zip: fixed times, a fixed order.
temp = target + ".new"
with zipfile.ZipFile(temp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in names:
        info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
        info.external_attr = 0o644 << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(folder, name), "rb") as f:
            z.writestr(info, f.read())
os.replace(temp, target)
EOF
  echo "The release is $zip: unpack it into any folder of a web site"
fi

if $serve; then
  echo "Serving it on http://127.0.0.1:8000/ (Ctrl+C stops)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$build"
fi
