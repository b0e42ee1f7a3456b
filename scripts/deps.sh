#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
#   scripts/deps.sh run    what building and playing needs
#   scripts/deps.sh package  that, plus what building the Debian package needs
#   scripts/deps.sh test   all of that, plus what the tests need (the Windows build too)
#   scripts/deps.sh web    what building the browser page needs (its icons are drawn
#                          by a tool built for this machine)
#   scripts/deps.sh bench  the tests' packages, plus what scripts/bench.sh needs
#   scripts/deps.sh windows  what scripts/windows.sh needs to cross-build and run mopster.exe
set -euo pipefail

run_packages=(cmake g++ make libsdl2-dev libpng-dev)
test_packages=(libgtest-dev clang-format xvfb xauth xdotool imagemagick python3 git
  clang libclang-rt-dev clang-tidy)
# The Debian package, and the checks of what it installs.
package_packages=(dpkg-dev file)
test_packages+=(desktop-file-utils appstream lintian man-db groff x11-utils)
bench_packages=(libbenchmark-dev bc)
# The Windows build: the cross compilers, Wine to run it, dpkg-source to
# unpack Debian's source packages of the libraries, Ninja to list every failure.
windows_packages=(mingw-w64 wine dpkg-dev ninja-build)

web_packages=(cmake make python3 emscripten)
# The browser tests: Chromium, driven from Node (npm fetches the driver).
# Its setuid sandbox lets it start for any user where the system refuses
# user namespaces (many containers do).
browser_packages=(chromium chromium-sandbox)

packages=("${run_packages[@]}")
case "${1:-run}" in
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    "${browser_packages[@]}" "${windows_packages[@]}") ;;
  web) packages+=("${web_packages[@]}") ;;
  bench) packages+=("${package_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  windows) packages+=("${windows_packages[@]}") ;;
esac

missing=()
declare -A listed=()
for p in "${packages[@]}"; do
  [ -n "${listed[$p]:-}" ] && continue
  listed[$p]=1
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node may come from elsewhere than Debian; only a missing command counts.
if [ "${1:-run}" = test ]; then
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

install="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  as_root=(sudo)
else
  echo "mopster needs these packages: ${missing[*]}" >&2
  if command -v sudo >/dev/null 2>&1; then
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  else
    echo "Install them as root, for example with:" >&2
    echo "  su -c '$install'" >&2
  fi
  exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
