#!/usr/bin/env bash
# The game installed as a packager installs it, into a DESTDIR: the files in
# their places, the desktop entry, AppStream data and manual page valid, and
# the installed program keeping its scores where the player expects them.
#   installed_tree_test.sh BUILD-DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- the installed files, with the usual prefix and another one ---
DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/got"
LC_ALL=C sort "$here/installed_files.txt" >"$work/expected"
diff -u "$work/expected" "$work/got" >&2 || fail "the installed files differ from installed_files.txt"
DESTDIR=$work/opt cmake --install "$build" --prefix /opt/mopster >/dev/null
for f in bin/mopster share/man/man6/mopster.6.gz share/applications/mopster.desktop; do
  [ -f "$work/opt/opt/mopster/$f" ] || fail "--prefix /opt/mopster did not install $f"
done
usr=$work/root/usr
[ -x "$usr/bin/mopster" ] || fail "the program is not executable"

# --- the validators: no errors, and no warnings either ---
desktop=$usr/share/applications/mopster.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
grep -qx 'Exec=mopster --user-scores' "$desktop" ||
  fail "the menu entry does not keep the scores in the data folder"
metainfo=$usr/share/metainfo/io.github.mopster.metainfo.xml
appstreamcli validate --no-net --no-color "$metainfo" >"$work/as" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/as")"
grep -q '^[EW]:' "$work/as" && fail "appstreamcli validate warns: $(cat "$work/as")"
# The whole tree: the metainfo with its desktop entry and icons beside it.
appstreamcli validate-tree --no-net --no-color "$usr" >"$work/as" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/as")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
man=$usr/share/man/man6/mopster.6.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man --warnings: $warnings"
warnings=$(zcat "$man" | groff -ww -z -man 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff -ww: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man" 2>/dev/null | col -b)
help=$("$usr/bin/mopster" --help)
# Every option of --help is in the manual page.
for option in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "the manual page does not name $option"
done
for section in SYNOPSIS OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -q "^$section" <<<"$page" || fail "the manual page has no $section"
done
grep -q "mopster $version" <<<"$page" || fail "the manual page does not name version $version"

# --- the version ---
got=$("$usr/bin/mopster" --version) || fail "--version exits with $?"
[ "$got" = "mopster $version" ] || fail "--version prints '$got'"
grep -q "mopster $version" <<<"$help" || fail "--help does not name the version"

# --- the window: its module found where it is installed, with either prefix ---
printf 'quit\n' >"$work/quit.txt"
for program in "$usr/bin/mopster" "$work/opt/opt/mopster/bin/mopster"; do
  err=$(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --script quit.txt 2>&1) ||
    fail "$program opens no window: $err"
done

# --- where HS.DAT goes: each case starts in empty folders ---
printf 'key Enter\nwait 100\nquit\n' >"$work/script.txt"
# name | environment | arguments | where HS.DAT must be (under the case's folder) | exit code
cases=(
  "menu entry|XDG_DATA_HOME=\$c/xdg HOME=\$c/home|--user-scores|xdg/mopster/HS.DAT|0"
  "menu entry without XDG_DATA_HOME|HOME=\$c/home|--user-scores|home/.local/share/mopster/HS.DAT|0"
  "a relative XDG_DATA_HOME is ignored|XDG_DATA_HOME=xdg HOME=\$c/home|--user-scores|home/.local/share/mopster/HS.DAT|0"
  "terminal|XDG_DATA_HOME=\$c/xdg HOME=\$c/home||cwd/HS.DAT|0"
  "terminal with --score-dir|XDG_DATA_HOME=\$c/xdg HOME=\$c/home|--score-dir \$c/elsewhere|elsewhere/HS.DAT|0"
  "--score-dir that is missing|HOME=\$c/home|--score-dir \$c/missing||2"
  "a data folder others can write into|XDG_DATA_HOME=\$c/open HOME=\$c/home|--user-scores||1"
)
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment args where code <<<"$entry"
  n=$((n + 1))
  c=$work/case$n
  mkdir -p "$c/home" "$c/cwd" "$c/elsewhere"
  mkdir -m 0777 "$c/open/" && mkdir -m 0777 "$c/open/mopster" && chmod 0777 "$c/open/mopster"
  status=0
  (cd "$c/cwd" && eval "env -u XDG_DATA_HOME $environment '$usr/bin/mopster' --headless \
    --script '$work/script.txt' $args" >"$c/out" 2>"$c/err") || status=$?
  [ "$status" = "$code" ] || fail "$name: exit code $status, expected $code: $(cat "$c/err")"
  found=$(cd "$c" && find . -type f ! -name out ! -name err | sed 's|^\./||' | sort | tr '\n' ' ')
  [ "$found" = "${where:+$where }" ] || fail "$name: files written: '$found', expected '$where'"
  if [ "$code" != 0 ]; then
    grep -q . "$c/err" || fail "$name: nothing said on stderr"
    continue
  fi
  [ -s "$c/err" ] && fail "$name: stderr says $(cat "$c/err")"
  head -c 5 "$c/$where" | grep -q '^RIX' || fail "$name: $where does not hold the default table"
  if [[ $where == */mopster/HS.DAT ]]; then
    folder=$(dirname "$c/$where")
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$name: $folder has mode $(stat -c %a "$folder")"
  fi
done
# Started in a folder that was removed meanwhile: said once, no crash.
status=0
(mkdir "$work/gone" && cd "$work/gone" && rmdir "$work/gone" &&
  "$usr/bin/mopster" --headless --script "$work/script.txt" >/dev/null 2>"$work/gone.err") || status=$?
[ "$status" = 1 ] || fail "in a removed folder: exit code $status: $(cat "$work/gone.err")"
grep -q 'current folder' "$work/gone.err" || fail "in a removed folder: $(cat "$work/gone.err")"

echo "installed tree: $(wc -l <"$work/expected") files, ${#cases[@]} score-folder cases"
