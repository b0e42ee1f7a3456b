#!/usr/bin/env python3
"""mopster.exe under wine plays the same game as the native program: each
scripted headless game gives the same trace, sound log, shots, HS.DAT,
output and exit code, byte for byte. The high scores one game saves are
read back by the next run in the same folder, the same on both. The folder
and the outputs have names that are not ASCII, as a player's may.

    same_game_test.py NATIVE-MOPSTER MOPSTER.EXE     (WINEPREFIX set)"""

import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
TESTS = HERE.parent
# Games run one after another in one folder: the later ones read the HS.DAT
# the earlier ones left.
SEQUENCES = [
    [TESTS / "backends" / "web" / "scripts" / "whole_game.txt", HERE / "scripts" / "high_scores_again.txt"],
    [TESTS / "replays" / "high-score-entry.play", HERE / "scripts" / "high_scores_again.txt"],
] + [[play] for play in sorted((TESTS / "replays").glob("*.play"))
     if play.name != "high-score-entry.play"]


def run_sequence(command, scripts, folder):
    """Plays the scripts in `folder`; what each run wrote, by file name."""
    results = []
    for n, script in enumerate(scripts):
        shutil.copy(script, folder / "script.txt")
        run = subprocess.run(
            command + ["--headless", "--score-dir", ".", "--script", "script.txt", "--trace",
                       f"trace-ü{n}.jsonl", "--sound-log", f"sound-ß{n}.txt"],
            cwd=folder, capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
        files = {p.name: p.read_bytes() for p in sorted(folder.iterdir())
                 if p.is_file() and p.name != "script.txt"}
        results.append((script.name, run.returncode, run.stdout, run.stderr, files))
    return results


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(scripts, native, exe):
    with tempfile.TemporaryDirectory() as scratch:
        a = pathlib.Path(scratch, "native Zoë")
        b = pathlib.Path(scratch, "wine Zoë")
        a.mkdir()
        b.mkdir()
        got_native = run_sequence([native], scripts, a)
        got_wine = run_sequence(["wine", exe], scripts, b)
    problems = []
    for (name, code_a, out_a, err_a, files_a), (_, code_b, out_b, err_b, files_b) in zip(
            got_native, got_wine):
        if code_a != 0:
            problems.append(f"{name}: the native run ended with code {code_a}: {err_a!r}")
        if code_a != code_b:
            problems.append(f"{name}: exit code {code_a} natively, {code_b} under wine")
        for what, x, y in (("stdout", out_a, out_b), ("stderr", err_a, err_b)):
            if x != y:
                problems.append(f"{name}: {what} natively {x[:300]!r}, under wine {y[:300]!r}")
        if sorted(files_a) != sorted(files_b):
            problems.append(f"{name}: files {sorted(files_a)} natively, {sorted(files_b)} under wine")
        for file in sorted(set(files_a) & set(files_b)):
            x, y = files_a[file], files_b[file]
            if x != y:
                at = first_difference(x, y)
                problems.append(f"{name}: {file} differs at byte {at} of {len(x)}/{len(y)}: "
                                f"natively {x[at:at + 60]!r}, under wine {y[at:at + 60]!r}")
    names = " then ".join(s.name for s in scripts)
    shots = sum(f.endswith(".png") for f in got_native[-1][4])
    return names, shots, problems


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    native, exe = os.path.realpath(argv[0]), os.path.realpath(argv[1])
    # Wine's own notes on stderr would differ from the native run's.
    os.environ["WINEDEBUG"] = "-all"
    # Wine reads the names on its command line in the locale's encoding.
    os.environ["LC_ALL"] = "C.UTF-8"
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for names, shots, problems in pool.map(lambda s: compare(s, native, exe), SEQUENCES):
            if problems:
                failed += 1
                print(f"FAIL {names}:")
                print("\n".join("  " + p for p in problems))
            else:
                print(f"ok   {names}: the same bytes ({shots} shots)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
