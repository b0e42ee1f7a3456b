#!/usr/bin/env bash
# Mutation check for developers (not part of scripts/test.sh): puts each fault
# of scripts/mutations.txt into a scratch copy of the sources in turn, rebuilds
# and runs the unit and harness tests, and reports what they caught.
#   scripts/mutate.sh                 the working tree
#   scripts/mutate.sh --rev main      a commit
#   scripts/mutate.sh --only engine   only the mutations of files matching "engine"
#   scripts/mutate.sh -j 2            fewer build and test jobs (default 4)
#   scripts/mutate.sh --skip web      leave the browser tests out too
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/mutate.py "$@"
