#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy) over the game's sources, with the
# test build's compile commands; fails on any finding.
#   scripts/tidy.sh [BUILD-DIR]     (default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
mapfile -t sources < <(git ls-files 'main.cpp' 'platform/*.cpp' 'app/*.cpp' 'content/*.cpp' \
  'engine/*.cpp' 'scores/*.cpp' 'frontend/*.cpp' 'backends/*.cpp' ':(exclude)backends/web/*' \
  ':(exclude)*_windows.cpp' ':(exclude)backends/window/without_x11.cpp')
# Of the browser's files only the plain C++ ones build here; the rest need Emscripten.
mapfile -t -O "${#sources[@]}" sources < <(git ls-files 'backends/web/browser_*.cpp' 'backends/web/script_name.cpp' \
  'backends/web/page_key_names.cpp' 'backends/web/page_settings_record.cpp' 'backends/web/score_watch.cpp')
# Indexing the screen's arrays with its int coordinates is the game's way;
# clang's -Wconversion would flag each such index.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-sign-conversion \
    >"$build/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/tidy.log" >&2 || cat "$build/tidy.log" >&2
  echo "clang-tidy found problems (all of them in $build/tidy.log)." >&2
  exit 1
}

# The Windows sources, with the cross build's compile commands when
# scripts/windows.sh has made them: clang reads mingw-w64's headers (its own
# in place of GCC's intrinsics).
windows_build=build/windows/cmake
triplet=x86_64-w64-mingw32
if [ -f "$windows_build/compile_commands.json" ] && command -v "$triplet-g++-posix" >/dev/null; then
  mapfile -t windows_sources < <(git ls-files '*_windows.cpp' 'backends/window/without_x11.cpp')
  windows_args=(--extra-arg=--target=$triplet --extra-arg=-nostdinc
    "--extra-arg=-isystem$(clang -print-resource-dir)/include")
  while read -r dir; do
    # GCC's own headers (its intrinsics) are clang's to give.
    [ -f "$dir/adxintrin.h" ] || [[ $dir == */include-fixed ]] && continue
    windows_args+=("--extra-arg=-isystem$dir")
  done < <(echo | "$triplet-g++-posix" -xc++ -E -v - 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/p' | sed -n 's/^ //p')
  printf '%s\n' "${windows_sources[@]}" |
    xargs -P "$(nproc)" -n 2 clang-tidy -p "$windows_build" --quiet --extra-arg=-Wno-sign-conversion \
      "${windows_args[@]}" >"$build/tidy-windows.log" 2>&1 || {
    grep -E "(warning|error):" "$build/tidy-windows.log" >&2 || cat "$build/tidy-windows.log" >&2
    echo "clang-tidy found problems in the Windows sources ($build/tidy-windows.log)." >&2
    exit 1
  }
fi
