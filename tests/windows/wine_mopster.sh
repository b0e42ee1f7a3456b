#!/bin/sh
# mopster.exe under wine in place of the native program, for the tests that
# run a program by its path (tests/replays). HS.DAT is kept in the current
# folder, as the native program keeps it when started from a terminal.
exec wine "${MOPSTER_EXE:?MOPSTER_EXE names mopster.exe}" --score-dir . "$@"
