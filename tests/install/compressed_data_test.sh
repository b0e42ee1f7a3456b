#!/usr/bin/env bash
# The manual page and the changelog are compressed once, when they change:
# a build with nothing new does not compress them again, and the same input
# gives the same bytes (no name or time in the gzip header).
#   compressed_data_test.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --build "$build" --target mopster_data >/dev/null
again=$(cmake --build "$build" --target mopster_data 2>&1)
if grep -i "compressing" <<<"$again"; then
  fail "a build with nothing new compressed again:"$'\n'"$again"
fi
for name in mopster.6 changelog; do
  gz=$build/data/$name.gz
  [ "$build/data/$name" -nt "$gz" ] && fail "$name.gz is older than $name"
  gunzip -c "$gz" | cmp -s - "$build/data/$name" || fail "$name.gz does not hold $name"
  # Bytes 3 to 7 of the header: the flags (no name stored) and the time (none).
  header=$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')
  [ "$header" = 0000000000 ] || fail "$name.gz keeps a name or a time in its header ($header)"
done
echo "PASS"
