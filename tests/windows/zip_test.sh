#!/usr/bin/env bash
# The release zip (scripts/windows.sh) holds mopster.exe, README.txt,
# LICENSE.txt and the licence of every library inside the program, in one
# folder; the README says where the files are kept; the unpacked program
# carries its icon, version and manifest, and prints its version.
source "$(dirname "$0")/wine_lib.sh" "$@"

version=$("$NATIVE" --version | sed 's/^mopster //')
name=mopster-$version-windows-x64
zip=$(dirname "$EXE")/$name.zip
[ -f "$zip" ] || fail "no $zip"
python3 -m zipfile -e "$zip" "$WORK/unpacked" || fail "$zip cannot be unpacked"
got=$(cd "$WORK/unpacked" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/licenses/gcc-mingw-w64.txt" \
  "$name/licenses/libpng1.6.txt" "$name/licenses/libsdl2.txt" "$name/licenses/mingw-w64.txt" \
  "$name/licenses/zlib.txt" "$name/mopster.exe" | sort)
[ "$got" = "$want" ] || fail "the zip holds
$got
and not
$want"
dir=$WORK/unpacked/$name
for f in "$dir"/licenses/*.txt; do
  grep -qi 'licen[cs]e\|copyright' "$f" || fail "$(basename "$f") is no licence"
done
diff <(tr -d '\r' <"$dir/LICENSE.txt") "$HERE/../../LICENSE" >/dev/null || fail "LICENSE.txt is not the game's licence"
readme=$(tr -d '\r' <"$dir/README.txt")
for said in "mopster $version" '%APPDATA%\mopster\HS.DAT' '%APPDATA%\mopster\mopster.ini' \
  'Pictures folder' '--score-dir .' 'F12' 'Space'; do
  grep -qF -- "$said" <<<"$readme" || fail "README.txt does not say $said"
done

resources=$(x86_64-w64-mingw32-windres -i "$dir/mopster.exe" -J coff -O rc) ||
  fail "the program's resources cannot be read"
for said in 'Type: group icon' "VALUE \"ProductVersion\", \"$version\"" 'PerMonitorV2' \
  '>UTF-8</activeCodePage>'; do
  grep -qF -- "$said" <<<"$resources" || fail "mopster.exe's resources lack $said"
done
[ "$(x86_64-w64-mingw32-objdump -p "$dir/mopster.exe" | grep -c 'DLL Name: .*\(SDL\|png\|zlib\|libstdc\|libgcc\|pthread\)')" -eq 0 ] ||
  fail "mopster.exe needs DLLs beside it"

printed=$(cd "$WORK" && wine "$dir/mopster.exe" --version </dev/null | tr -d '\r') ||
  fail "mopster.exe --version failed"
[ "$printed" = "mopster $version" ] || fail "mopster.exe --version printed '$printed'"
echo "the zip holds $(wc -l <<<"$got") files; mopster.exe --version: $printed"
echo "PASS"
