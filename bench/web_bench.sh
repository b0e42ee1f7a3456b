#!/usr/bin/env bash
# Measures the browser page beside the window: the page's size, its time to
# the first picture cold and warm, and the CPU of Chromium's renderer over
# 20 s of play (bench/web_page.js), then the native window's CPU over the
# same 20 s of play under Xvfb (a 640x400 window, SDL's dummy audio), both
# playing bench/bench_script.txt.
#   bench/web_bench.sh [--runs N] [--binary PATH]
# It uses the page in build/web/ (scripts/web.sh) and, without --binary, the
# release build's program. Figures are noisy on a busy machine.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=5
binary=$repo/build/release/mopster
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --binary) binary=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--runs N] [--binary PATH]" >&2; exit 2 ;;
  esac
done

if [ -z "${MOPSTER_BENCH_DISPLAY:-}" ]; then
  cd "$repo"
  if [ ! -x "$binary" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${MOPSTER_JOBS:-6}"
  fi
  MOPSTER_WEB_DIR=$repo/build/web node bench/web_page.js --runs "$runs"
  export MOPSTER_BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --runs "$runs" --binary "$binary"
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
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cd "$work"
"$binary" --scale 2 --script "$repo/bench/bench_script.txt" --trace trace.jsonl 2>stderr &
pid=$!
for _ in $(seq 600); do
  grep -q '"scene":"play"' trace.jsonl 2>/dev/null && break
  sleep 0.1
done
grep -q '"scene":"play"' trace.jsonl || { echo "the window never reached play:" >&2; cat stderr >&2; exit 1; }
sleep 1
a=$(ticks "$pid")
sleep 20
b=$(ticks "$pid")
echo "window play_cpu $(echo "scale=1; ($b - $a) * 100 / (20 * $hz)" | bc)"
# The script quits by itself a few seconds later.
while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
pid=""
