#!/usr/bin/env bash
# The Debian package as scripts/package.sh builds it: its files, its fields
# and dependencies, lintian's verdict, and the program it holds.
#   debian_package_test.sh VERSION
set -euo pipefail
version=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$here/../../scripts/package.sh" "$work/package" >"$work/package.log" 2>&1 ||
  fail "scripts/package.sh failed: $(tail -n 20 "$work/package.log")"
deb=$work/package/mopster_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/package")"

# --- the files: the installed tree under /usr, owned by root ---
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort >"$work/got"
# Debian keeps games in /usr/games, and a program's private modules in the
# library folder of its architecture.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
sed -e 's|^usr/bin/|usr/games/|' -e "s|^usr/lib/mopster/|usr/lib/$multiarch/mopster/|" \
  "$here/installed_files.txt" | LC_ALL=C sort >"$work/expected"
diff -u "$work/expected" "$work/got" >&2 || fail "the package's files differ from installed_files.txt"
awk '$2 != "root/root" { print }' "$work/contents" | grep . >&2 && fail "files not owned by root"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print }' "$work/contents" | grep . >&2 &&
  fail "folders that are not mode 755"
grep -q -- '-rwxr-xr-x .* \./usr/games/mopster$' "$work/contents" || fail "the program is not mode 755"
grep -q -- "-rw-r--r-- .* \./usr/lib/$multiarch/mopster/mopster-window.so\$" "$work/contents" ||
  fail "the window's module is not mode 644"

# --- the control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mopster ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in 'libsdl2-2\.0-0' 'libpng16-16' 'libc6' 'libstdc\+\+6'; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
done

# --- lintian: no errors (its warnings are printed for the record) ---
# lintian leaves its ELF cache in the temporary folder: keep it in ours.
TMPDIR=$work lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
grep '^E:' "$work/lintian" >&2 && fail "lintian reports errors"
grep -v 'running with root privileges' "$work/lintian" | sed 's/^/lintian: /' || true

# --- apt can install it here: its dependencies are met ---
apt-get install --simulate "$deb" >"$work/apt" 2>&1 || fail "apt cannot install it: $(cat "$work/apt")"
grep -q '^Inst mopster ' "$work/apt" || fail "apt would not install mopster: $(cat "$work/apt")"

# --- the program it holds, and its manual page as man finds it ---
dpkg-deb -x "$deb" "$work/root"
got=$("$work/root/usr/games/mopster" --version) || fail "the packaged mopster --version exits with $?"
[ "$got" = "mopster $version" ] || fail "the packaged mopster --version prints '$got'"
# It finds its window's module where the package puts it.
printf 'quit\n' >"$work/quit.txt"
err=$(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$work/root/usr/games/mopster" --script quit.txt 2>&1) ||
  fail "the packaged mopster opens no window: $err"
MANWIDTH=80 man -M "$work/root/usr/share/man" 6 mopster 2>&1 | grep -q '^NAME' ||
  fail "man 6 mopster does not find the packaged manual page"
echo "package: $(basename "$deb"), Depends: $depends"
