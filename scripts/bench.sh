#!/usr/bin/env bash
# Measures what the window costs, under Xvfb (1280x1024, a 640x480 window,
# SDL's dummy audio driver): for each way of presenting the picture, the CPU
# used per 20 s on the title and in play (and 10 s waiting for a key), peak
# RSS, exec to the first picture on screen, and the play ticks' deviation
# from 25 ms. A DOS emulator idle at its prompt is measured beside it when
# dosbox is installed. Then headless whole runs (start-up, and room 5's
# play ticks a second with and without a trace, bench/headless_runs.py), and
# the Google Benchmarks of the CPU scaler and the core, when built.
#   scripts/bench.sh [--runs N] [--binary PATH] [--paths "surface texture"]
# Figures are noisy on a busy machine: run it more than once.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=3
binary=""
paths="surface texture"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --binary) binary=$(realpath "$2"); shift 2 ;;
    --paths) paths=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--binary PATH] [--paths \"surface texture\"]" >&2; exit 2 ;;
  esac
done

if [ -z "${MOPSTER_BENCH_DISPLAY:-}" ]; then
  cd "$repo"
  scripts/deps.sh bench
  if [ -z "$binary" ]; then
    cmake --preset release -DMOPSTER_BENCHMARKS=ON >/dev/null
    cmake --build --preset release -j "${MOPSTER_JOBS:-6}"
    binary=$repo/build/release/mopster
  fi
  export MOPSTER_BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --runs "$runs" --binary "$binary" \
    --paths "$paths"
fi

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
hz=$(getconf CLK_TCK)
export SDL_AUDIODRIVER=dummy

cpu_ticks() {
  if [ ! -r "/proc/$1/stat" ]; then
    echo "the measured program ended early:" >&2
    cat "$work/stderr" >&2 2>/dev/null || true
    exit 1
  fi
  awk '{print $14 + $15}' "/proc/$1/stat"
}
# CPU % of one core used by process $1 over the next $2 seconds.
cpu_percent() {
  local a b
  a=$(cpu_ticks "$1")
  sleep "$2"
  b=$(cpu_ticks "$1")
  echo "scale=1; ($b - $a) * 100 / ($2 * $hz)" | bc
}
peak_rss_mib() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
wait_for() {  # trace line matching $1, at most 30 s
  local i
  for i in $(seq 300); do
    grep -q -- "$1" "$work/trace.jsonl" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no trace line matching $1" >&2
  return 1
}

results=$work/results.txt
: >"$results"

measure_game() {  # $1: presentation path
  rm -f "$work/trace.jsonl"
  read -r pid first < <(cd "$work" && MOPSTER_PRESENTER=$1 python3 "$repo/bench/first_picture.py" \
    '^mopster$' "$binary" --scale 2 --script "$repo/bench/bench_script.txt" \
    --trace trace.jsonl 2>"$work/stderr")
  sleep 1
  local waiting title play rss jitter
  waiting=$(cpu_percent "$pid" 10)
  wait_for '"event":"menu"'
  sleep 1
  title=$(cpu_percent "$pid" 20)
  wait_for '"scene":"play"'
  sleep 1
  play=$(cpu_percent "$pid" 20)
  rss=$(peak_rss_mib "$pid")
  while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
  pid=""
  jitter=$(python3 "$repo/bench/trace_jitter.py" "$work/trace.jsonl")
  echo "mopster-$1 first_ms $first waiting $waiting title $title play $play rss_mib $rss $jitter" |
    tee -a "$results"
}

measure_emulator() {  # $1: dosbox output (opengl or surface)
  mkdir -p "$work/home"
  sed "s/@OUTPUT@/$1/" "$repo/bench/dosbox.conf" >"$work/dosbox.conf"
  read -r pid first < <(HOME=$work/home python3 "$repo/bench/first_picture.py" DOSBox \
    dosbox -conf "$work/dosbox.conf" 2>/dev/null)
  sleep 2
  local idle rss
  idle=$(cpu_percent "$pid" 20)
  rss=$(peak_rss_mib "$pid")
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  pid=""
  echo "dosbox-$1 first_ms $first idle $idle rss_mib $rss" | tee -a "$results"
}

for run in $(seq "$runs"); do
  echo "--- run $run of $runs"
  for path in $paths; do measure_game "$path"; done
  if command -v dosbox >/dev/null; then
    measure_emulator opengl
    measure_emulator surface
  fi
done

echo "--- medians over $runs runs"
python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    f = line.split()
    vals = rows.setdefault(f[0], {})
    for k, v in zip(f[1::2], f[2::2]):
        try:
            vals.setdefault(k, []).append(float(v))
        except ValueError:
            pass
for name, vals in rows.items():
    print(name, " ".join(f"{k} {statistics.median(v):g}" for k, v in vals.items()))
PY

echo "--- headless runs (best and median of 15)"
python3 "$repo/bench/headless_runs.py" "$binary" 15

scaler_bench=$(dirname "$binary")/bench_scaler
if [ -x "$scaler_bench" ]; then
  echo "--- the CPU scaler"
  "$scaler_bench"
fi
core_bench=$(dirname "$binary")/bench_core
if [ -x "$core_bench" ]; then
  echo "--- the core: placing, probing, room 5 in-process"
  "$core_bench"
fi
