#!/usr/bin/env bash
# Builds the Debian package of the game from a fresh Release build:
#   scripts/package.sh [OUTDIR]
# writes OUTDIR/mopster_<version>_<arch>.deb (OUTDIR: build/package). Install
# it with: sudo apt install ./build/package/mopster_*.deb (the program goes
# to /usr/games, as Debian keeps games).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/build/package}")
"$repo/scripts/deps.sh" package
# Built with the hardening Debian builds its packages with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S "$repo" -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DMOPSTER_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$out/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
(cd "$out/build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/mopster_*.deb
