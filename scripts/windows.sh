#!/usr/bin/env bash
# Cross-builds mopster.exe for 64-bit Windows into build/windows/ with
# Debian's mingw-w64 (cmake/mingw-w64-x86_64.cmake), and the release,
# build/windows/mopster-<version>-windows-x64.zip.
#
# The libraries it links statically are built from Debian's source packages
# of the versions the native build uses (the installed -dev packages), fetched
# with apt-get through a private apt configuration in build/windows/apt/; the
# machine's own apt setup is not touched. Each library is built once per
# version into a prefix under ${XDG_CACHE_HOME:-~/.cache}/mopster/windows-deps/
# and reused from there by every clone.
#
#   MOPSTER_JOBS      parallel jobs (default: all cores)
#   MOPSTER_DEPS_ONLY=1  stop once the libraries are there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh windows

jobs=${MOPSTER_JOBS:-$(nproc)}
work=$root/build/windows
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mopster/windows-deps
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32

# The libraries, in build order: Debian source package, the -dev package
# whose installed version is built, the build step below, the libraries it
# needs from this list.
libraries=(
  "zlib zlib1g-dev build_zlib"
  "libpng1.6 libpng-dev build_libpng zlib"
  "libsdl2 libsdl2-dev build_sdl2"
  "libinih libinih-dev build_inih"
)
# The settings reader's library is built only while the game uses it.
if ! grep -q inih CMakeLists.txt; then
  unset 'libraries[3]'
fi

# ---- Fetching Debian's source packages through a private apt setup --------

apt_dir=$work/apt
apt_ready=false
apt_setup() {
  $apt_ready && return
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # One-line sources: each "deb" line becomes a "deb-src" line.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$apt_dir/sources.list"
  done
  touch "$apt_dir/sources.list"
  # deb822 sources: "Types: deb" becomes "Types: deb-src".
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'tolower($1) == "types:" {
           has = 0
           for (i = 2; i <= NF; i++) if ($i == "deb" || $i == "deb-src") has = 1
           print (has ? "Types: deb-src" : $0); next
         }
         { print }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
EOF
  echo "Reading the source package lists (build/windows/apt/)" >&2
  # A repository without source packages only warns; a missing package fails below.
  apt-get -c "$apt_dir/apt.conf" -q update >"$apt_dir/update.log" 2>&1 ||
    echo "apt-get update reported problems (see $apt_dir/update.log)" >&2
  apt_ready=true
}

# The source versions to try for installed version $2 of package $1, best
# first: that version, then, as the archive moves on (stable and security
# updates), the others of the same upstream release, newest first.
source_versions() {
  local package=$1 installed=$2 upstream v
  upstream=${installed#*:}
  upstream=${upstream%-*}
  apt-cache -c "$apt_dir/apt.conf" showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' |
    sort -u | while read -r v; do
      local u=${v#*:}
      [ "${u%-*}" = "$upstream" ] || continue
      # Sorted by whether it is the installed version, then by version.
      if [ "$v" = "$installed" ]; then echo "1 $v"; else echo "0 $v"; fi
    done | sort -k1,1r -k2,2Vr | cut -d' ' -f2
}

# Fetches and unpacks the source package $1 for installed version $2 into $3.
fetch_source() {
  local package=$1 installed=$2 dest=$3 version="" v
  apt_setup
  local downloads=$work/sources/downloads
  mkdir -p "$downloads"
  for v in $(source_versions "$package" "$installed"); do
    if (cd "$downloads" && apt-get -c "$apt_dir/apt.conf" -q source --download-only \
      "$package=$v" >"$downloads/$package.log" 2>&1); then
      version=$v
      break
    fi
    echo "  $package $v could not be fetched (see $downloads/$package.log)" >&2
  done
  if [ -z "$version" ]; then
    echo "Debian's archive gives no source package $package of the installed" \
      "upstream release (the installed one is $installed)." >&2
    exit 1
  fi
  if [ "$version" != "$installed" ]; then
    echo "  the archive no longer has $package $installed; building $version" >&2
  fi
  echo "$package $version" >"$dest.source"
  local dsc
  dsc=$(ls "$downloads/${package}_${version#*:}.dsc")
  rm -rf "$dest"
  dpkg-source -x "$dsc" "$dest" >"$downloads/$package.unpack.log" 2>&1 || {
    cat "$downloads/$package.unpack.log" >&2
    exit 1
  }
}

# ---- Building each library for Windows into its prefix $2 from source $1 --

cmake_library() {
  local src=$1 prefix=$2 build=$3
  shift 3
  cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$deps_prefixes" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# Debian's zlib source has no win32/ folder; its configure knows mingw.
build_zlib() {
  local src=$1 prefix=$2
  (cd "$src" && CHOST=$triplet CC=$triplet-gcc-posix AR=$triplet-ar RANLIB=$triplet-ranlib \
    CFLAGS="-O2" ./configure --static --prefix="$prefix" && make -j "$jobs" libz.a && make install)
}

build_libpng() {
  cmake_library "$1" "$2" "$3" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
}

build_sdl2() {
  cmake_library "$1" "$2" "$3" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# inih is one C file; it is compiled with the options Debian's package uses.
build_inih() {
  local src=$1 prefix=$2 build=$3
  local version
  version=$(sed -n -E "s/^ *version *: *'([0-9.]+)'.*/\1/p" "$src/meson.build" | head -n1)
  mkdir -p "$build" "$prefix/include" "$prefix/lib/pkgconfig"
  $triplet-gcc-posix -O2 -Wall "${inih_flags[@]}" -c "$src/ini.c" -o "$build/ini.o"
  $triplet-ar rcs "$prefix/lib/libinih.a" "$build/ini.o"
  cp "$src/ini.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/inih.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: inih
Description: simple .INI file parser
Version: $version
Libs: -L\${libdir} -linih
Cflags: -I\${includedir}${inih_flags[*]:+ ${inih_flags[*]}}
EOF
}

# The compile-time options of Debian's libinih (its meson options), read from
# the native package's pkg-config file, so the settings file reads the same.
read -ra inih_flags <<<"$(pkg-config --cflags-only-other inih 2>/dev/null || true)"

# ---- The libraries: reused when built for this version and recipe ---------

# Raised when what the loop below puts into a prefix changes.
layout=2

mkdir -p "$cache" "$work/sources"
exec 9>"$cache/.lock"
flock 9
deps_prefixes=""
declare -A key_of
built=0
for entry in "${libraries[@]}"; do
  read -r source dev_package step needs <<<"$entry"
  version=$(dpkg-query -W -f='${source:Version}' "$dev_package")
  prefix=$cache/$source-${version#*:}
  # What the prefix depends on: the version, the build step, the compiler,
  # the toolchain and the libraries it was built against.
  key=$(
    {
      echo "$source $version $layout"
      declare -f "$step" cmake_library
      echo "${inih_flags[*]}"
      $triplet-gcc-posix --version | head -n1
      cat "$toolchain"
      for need in $needs; do echo "${key_of[$need]}"; done
    } | sha256sum | cut -d' ' -f1
  )
  key_of[$source]=$key
  if [ "$(cat "$prefix/.built" 2>/dev/null)" != "$key" ]; then
    echo "Building $source $version for Windows into $prefix" >&2
    start=$SECONDS
    src=$work/sources/$source-${version#*:}
    fetch_source "$source" "$version" "$src"
    rm -rf "$prefix" "$src-build"
    log=$src-build.log
    # Run apart, so that the step stops at its first failure (set -e).
    "$step" "$src" "$prefix" "$src-build" >"$log" 2>&1 &
    if ! wait $!; then
      tail -n 40 "$log" >&2
      echo "Building $source failed; the whole log is $log" >&2
      exit 1
    fi
    # Debian's copyright file, the licences a release must carry along.
    mkdir -p "$prefix/share/licenses/$source"
    cp "$src/debian/copyright" "$prefix/share/licenses/$source/copyright"
    mv "$src.source" "$prefix/.source"
    echo "$key" >"$prefix/.built"
    echo "  $source took $((SECONDS - start)) s" >&2
    built=$((built + 1))
  fi
  deps_prefixes=${deps_prefixes:+$deps_prefixes;}$prefix
done
flock -u 9
[ "$built" -eq 0 ] && echo "The Windows libraries are built already ($cache)" >&2
[ "${MOPSTER_DEPS_ONLY:-0}" = 1 ] && exit 0

# ---- The game --------------------------------------------------------------

game=$work/cmake
cmake -G Ninja -S . -B "$game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$deps_prefixes" -DMOPSTER_TESTS=OFF -DMOPSTER_WERROR=ON \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$work" >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log" >&2
  exit 1
}
# Every file that fails is listed, not only the first.
if ! cmake --build "$game" --target mopster -j "$jobs" -- -k 0 >"$work/build.log" 2>&1; then
  grep -E '^FAILED|error:|undefined reference' "$work/build.log" | sed "s|$root/||g" >&2 ||
    tail -n 40 "$work/build.log" >&2
  echo "mopster.exe did not build; the whole log is $work/build.log" >&2
  exit 1
fi
echo "The Windows program is $work/mopster.exe"

# ---- The release -----------------------------------------------------------

# The zip a Windows player unpacks: the program, a README for Windows, the
# game's licence and those of the libraries inside mopster.exe. Text files
# get Windows line ends; every file the same date, so the same build gives
# the same zip.
version=$(sed -n -E 's/^project\(mopster VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
name=mopster-$version-windows-x64
stage=$work/release/$name
rm -rf "$work/release"
mkdir -p "$stage/licenses"
# Without its symbols the program is a third of its size.
$triplet-strip -o "$stage/mopster.exe" "$work/mopster.exe"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
sed "s/@PROJECT_VERSION@/$version/" data/windows/README.txt.in >"$work/release/README.txt"
crlf "$work/release/README.txt" "$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"
for entry in "${libraries[@]}"; do
  read -r source dev_package _ <<<"$entry"
  version_of=$(dpkg-query -W -f='${source:Version}' "$dev_package")
  crlf "$cache/$source-${version_of#*:}/share/licenses/$source/copyright" \
    "$stage/licenses/$source.txt"
done
# The runtime the compiler links in: winpthreads and the CRT, and GCC's
# libstdc++ and libgcc.
crlf /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-mingw-w64.txt"
zip=$work/$name.zip
python3 - "$work/release" "$name" "$zip" <<'PY'
import pathlib, sys, zipfile
root, name, out = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for path in sorted((root / name).rglob("*")):
        if path.is_file():
            info = zipfile.ZipInfo(str(path.relative_to(root)), (2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, path.read_bytes())
PY
mv "$zip.part" "$zip"
echo "The release is $zip"
