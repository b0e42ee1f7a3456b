#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy) over the game's sources, with the
# test build's compile commands; fails on any finding.
#   scripts/tidy.sh [BUILD-DIR]     (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
mapfile -t sources < <(git ls-files 'main.cpp' 'app/*.cpp' ':(exclude)app/*_windows.cpp' 'engine/*.cpp' 'content/*.cpp' 'scores/*.cpp' \
  'frontend/*.cpp' 'platform/*.cpp' 'platform/sdl/*.cpp' 'platform/harness/*.cpp' 'platform/screen/*.cpp' \
  'platform/settings/*.cpp' \
  ':(exclude)platform/web/*')
# Of the browser's files only the plain C++ ones build here; the rest need Emscripten.
mapfile -t -O "${#sources[@]}" sources < <(git ls-files 'platform/web/browser_*.cpp' 'platform/web/script_name.cpp')
# Indexing the screen's arrays with its int coordinates is the game's way;
# clang's -Wconversion would flag each such index.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-sign-conversion \
    >"$build/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/tidy.log" >&2 || cat "$build/tidy.log" >&2
  echo "clang-tidy found problems (all of them in $build/tidy.log)." >&2
  exit 1
}
