#!/usr/bin/env bash
# Builds mopster with its tests and runs the whole suite: the format check,
# the unit and harness tests, the SDL backend under its dummy drivers, the
# real window under Xvfb, the browser page in headless Chromium, a soak of
# random games, and the fuzz targets for a short while. Pass --asan to run
# the suite under the sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=test
[ "${1:-}" = --asan ] && preset=asan
scripts/deps.sh test
# The browser tests' driver, exactly as tests/backends/web/package-lock.json pins it.
if ! cmp -s tests/backends/web/package-lock.json tests/backends/web/node_modules/.mopster-lock 2>/dev/null; then
  (cd tests/backends/web && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.mopster-lock)
fi

# Every tracked source file must be formatted.
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ ${#sources[@]} -gt 0 ]; then
  if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Some files are not formatted: run clang-format -i on them." >&2
    exit 1
  fi
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
scripts/tidy.sh "build/$preset"
ctest --preset "$preset"

# The fuzz targets, always under the sanitizers: over their corpus and for a
# short while on new inputs.
scripts/fuzz.sh "${MOPSTER_FUZZ_SECONDS:-30}"
