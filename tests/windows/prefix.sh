#!/usr/bin/env bash
# The wine prefix the Windows tests share ($WINEPREFIX, under build/):
#   prefix.sh start   makes it on first use (its user folders real folders,
#                     not wine's links into $HOME) and keeps one wineserver
#                     running for all the tests
#   prefix.sh stop    ends that wineserver
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX names the prefix}"
export WINEDEBUG=-all
case ${1:-} in
  start)
    mkdir -p "${TMPDIR:-/tmp}"
    # Wine's own processes outlive this script: none may hold its output.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i </dev/null >"$WINEPREFIX/../wineboot.log" 2>&1 ||
        { cat "$WINEPREFIX/../wineboot.log" >&2; exit 1; }
      wineserver -w
    fi
    users=$WINEPREFIX/drive_c/users/$(id -un)
    for folder in "$users"/*; do
      if [ -L "$folder" ]; then
        rm "$folder"
        mkdir "$folder"
      fi
    done
    # Fails when one runs already (from a run cut short): it is used then.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # Wine's services start now, away from the tests' pipes.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || { echo "wine does not start" >&2; exit 1; }
    echo "wine prefix ready: $WINEPREFIX"
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    # The server's folder in TMPDIR is wine's alone, under the build folder.
    case ${TMPDIR:-} in
      */wine-tmp) rm -rf "$TMPDIR" ;;
    esac
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
