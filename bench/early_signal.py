#!/usr/bin/env python3
"""How long the game is open to dying by a signal at its start: starts it
headless (a script that plays the title for ever) again and again, sends
SIGINT (or SIGTERM) a given number of milliseconds after the fork, and counts
the runs killed by the signal rather than ended by the game's own handling.
Given two builds or more, it runs them in turn, so that they meet the same
load on the machine.

    bench/early_signal.py MOPSTER [MOPSTER...] [--runs N] [--max-ms 40] [--signal TERM]
"""
import argparse
import os
import signal
import sys
import tempfile
import time


def one_run(binary, script, folder, delay_ms, signum):
    pid = os.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            null = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(null, fd)
            os.execv(binary, [binary, "--headless", "--script", script])
        finally:
            os._exit(127)
    time.sleep(delay_ms / 1000.0)
    os.kill(pid, signum)
    _, status = os.waitpid(pid, 0)
    if os.WIFSIGNALED(status):
        return "killed"
    return "exit %d" % os.WEXITSTATUS(status)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=15, help="runs per delay and build")
    parser.add_argument("--max-ms", type=int, default=40)
    parser.add_argument("--step-ms", type=int, default=2)
    parser.add_argument("--signal", default="INT", choices=["INT", "TERM"])
    args = parser.parse_args()
    signum = getattr(signal, "SIG" + args.signal)
    binaries = [os.path.realpath(b) for b in args.binaries]
    # The child starts with the signals' own actions, from the fork on.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)
    killed = {b: 0 for b in binaries}
    other = {b: {} for b in binaries}
    print("killed by SIG%s, of %d runs each:" % (args.signal, args.runs))
    print("delay  " + "  ".join(binaries))
    with tempfile.TemporaryDirectory(prefix="mopster-early-signal-") as folder:
        script = os.path.join(folder, "title.txt")
        with open(script, "w") as f:
            f.write("key Enter\nwait 999999999\n")
        for delay in range(0, args.max_ms + 1, args.step_ms):
            row = {b: 0 for b in binaries}
            for _ in range(args.runs):
                for b in binaries:
                    result = one_run(b, script, folder, delay, signum)
                    if result == "killed":
                        row[b] += 1
                    elif result != "exit 0":
                        other[b][result] = other[b].get(result, 0) + 1
            for b in binaries:
                killed[b] += row[b]
            print("%3d ms " % delay + "  ".join("%*d" % (len(b), row[b]) for b in binaries))
    total = args.runs * len(range(0, args.max_ms + 1, args.step_ms))
    for b in binaries:
        print("%s: %d of %d runs killed" % (b, killed[b], total))
        for result, count in sorted(other[b].items()):
            print("  and %d runs ended with %s" % (count, result))
    return 0


if __name__ == "__main__":
    sys.exit(main())
