#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each over its corpus in tests/fuzz/corpus
# and then for SECONDS (default 30) on new inputs, all targets at once.
# Fails on any finding; the input that caused it is kept in
# build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 3600 hs_dat_fuzz
# The targets, one per tests/fuzz/*_fuzz.cpp:
#   hs_dat_fuzz      HS.DAT's reader and writer
#   name_entry_fuzz  the name typed into the high-score table
#   recording_fuzz   a recording's header, its names and its cut last line
#   script_fuzz      the --script language
#   settings_fuzz    the settings file: its reader, and a change written in place
#   tune_fuzz        the tunes' notation
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
scripts/deps.sh test

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

root=$PWD
out=$root/build/fuzz
mkdir -p "$out/findings" "$out/logs"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd tests/fuzz && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')
fi

pids=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds=$root/tests/fuzz/corpus/$name
  # New inputs go to a working corpus beside the build, never into the repo.
  work=$out/corpus/$name
  mkdir -p "$work"
  (
    cd "$out"
    "$out/$target" -runs=0 "$seeds" >"$out/logs/$target.seeds.log" 2>&1 &&
      "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/findings/$target-" "$work" "$seeds" >"$out/logs/$target.log" 2>&1
  ) &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]}: $(grep -Eo 'Done [0-9]+ runs' "$out/logs/${targets[$i]}.log" || echo 'done')"
  else
    failed=1
    echo "fuzz: ${targets[$i]} FOUND A FAULT (see build/fuzz/findings/ and build/fuzz/logs/${targets[$i]}*.log):" >&2
    tail -n 30 "$out/logs/${targets[$i]}.seeds.log" "$out/logs/${targets[$i]}.log" 2>/dev/null >&2 || true
  fi
done
exit $failed
