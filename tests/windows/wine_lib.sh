# Shared by the Windows tests: the native program and mopster.exe under wine.
#   source wine_lib.sh "$@"    ($1: the native mopster, $2: mopster.exe)
set -euo pipefail
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -f "$2" ]; then
  echo "usage: $0 NATIVE-MOPSTER MOPSTER.EXE" >&2
  exit 2
fi
NATIVE=$(realpath "$1")
EXE=$(realpath "$2")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${WINEPREFIX:?WINEPREFIX names the prefix (tests/windows/prefix.sh)}"
export WINEPREFIX WINEDEBUG=-all
WINE_USERS=$WINEPREFIX/drive_c/users
WINE_HOME=$WINE_USERS/$(id -un)

WORK=$(mktemp -d)
CLEANUP_DIRS=()
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK" "${CLEANUP_DIRS[@]}"
  if [ -n "${STOP_WINESERVER:-}" ]; then wineserver -k 2>/dev/null || true; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$WORK"/*/stderr; do
    [ -s "$f" ] && { echo "--- $f:" >&2; cat "$f" >&2; }
  done
  exit 1
}

# The Windows name of a Linux path (wine's Z: drive is /).
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# Runs mopster.exe with the player's folders of a profile: $PROFILE (a
# Windows path) is %USERPROFILE%, its AppData\Roaming %APPDATA%. Wine sets
# both from the prefix for every process, so they are set inside, by cmd.
# The remaining arguments go to the game.
exe_with_profile() {
  local profile=$1
  shift
  wine cmd /c "set USERPROFILE=$profile&& set APPDATA=$profile\\AppData\\Roaming&& $(winpath "$EXE") $*"
}

# A profile folder of its own for this test, in the prefix's users folder:
# its Linux path in PROFILE_DIR, its Windows one in PROFILE.
make_profile() {
  local name=$1
  PROFILE_DIR=$WINE_USERS/$name
  PROFILE='C:\users\'$name
  rm -rf "$PROFILE_DIR"
  mkdir -p "$PROFILE_DIR/AppData/Roaming"
  CLEANUP_DIRS+=("$PROFILE_DIR")
}
