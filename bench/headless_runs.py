"""Whole headless runs of the program, as tests and the soak start it.

  headless_runs.py MOPSTER [RUNS]

Prints, from RUNS runs each (default 15; best and median of wall time):
  startup  --version, and a script that is only "quit"
  play     room 5 at level 1 (three robots, three movers, Rix standing):
           a 3000-tick run net of a 1-tick run, as play ticks a second,
           without a trace and with --trace to a file
The runs share a folder: the first writes HS.DAT there (with the syncs a
safe write takes) and the others find it, so that what is timed is the
program and not the disk.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOM5 = "key Enter\ntype RIX5\nkey p\nkey 1\nticks {}\nquit\n"


def times(command, runs, cwd):
    out = []
    for _ in range(runs):
        if os.path.exists(os.path.join(cwd, "trace.jsonl")):
            os.remove(os.path.join(cwd, "trace.jsonl"))
        start = time.perf_counter()
        subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
        out.append(time.perf_counter() - start)
    return min(out), statistics.median(out)


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with tempfile.TemporaryDirectory(prefix="mopster-bench-") as work:
        for name, text in (("quit.txt", "quit\n"), ("one.txt", ROOM5.format(1)),
                           ("many.txt", ROOM5.format(3000))):
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        for what, args in (("--version", ["--version"]),
                           ("quit", ["--headless", "--script", "quit.txt"])):
            best, median = times([binary] + args, runs, work)
            print(f"startup {what} best_ms {best * 1e3:.2f} median_ms {median * 1e3:.2f}")
        for what, extra in (("untraced", []), ("traced", ["--trace", "trace.jsonl"])):
            one = times([binary, "--headless", "--script", "one.txt"] + extra, runs, work)
            many = times([binary, "--headless", "--script", "many.txt"] + extra, runs, work)
            rate = lambda i: 2999 / max(many[i] - one[i], 1e-9)
            print(f"play room5 {what} ticks_per_s_best {rate(0):.0f} "
                  f"ticks_per_s_median {rate(1):.0f} one_tick_ms {one[0] * 1e3:.2f} "
                  f"3000_ticks_ms {many[0] * 1e3:.2f}")


if __name__ == "__main__":
    main()
