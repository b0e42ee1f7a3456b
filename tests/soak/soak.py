#!/usr/bin/env python3
"""Plays many random headless games and checks that none of them harms the
player: each run ends with exit code 0 or 2, says nothing but its own one-line
messages, and leaves HS.DAT as it was or as a complete table in the file's
form.

    soak.py MOPSTER [--games N] [--seed S] [--jobs J]
"""
import argparse
import concurrent.futures
import os
import random
import re
import stat
import subprocess
import sys
import tempfile

KEYS = ["Enter", "Esc", "Space", "Left", "Right", "Up", "Down", "End", "PgDn", "Home",
        "Backspace", "F1", "c", "C", "p", "P", "v", "V", "s", "S", "1", "2", "3", "4", "5",
        "6", "9", "R", "I", "X", ",", '"', "#"]
CODES = ["RIX2", "RIX3", "RIX4", "RIX5", "RIX6", "RIX1", "rix3", "RIX7"]
# Ten CR LF lines (names with no CR, scores in the number format), then 0x1A.
FILE_FORM = re.compile(rb"\A(?:[^\r]*\r\n[ -][0-9]+ \r\n){5}\x1a\Z")


def random_table(rng):
    lines = []
    for _ in range(5):
        name = "".join(rng.choice("ABCXYZ -_,\"'\t") for _ in range(rng.randint(0, 12)))
        lines += [name, " %d " % rng.randint(0, 99999)]
    return ("\r\n".join(lines) + "\r\n\x1a").encode("latin-1")


def random_hs_dat(rng):
    kind = rng.choice(["none", "default", "table", "garbage", "short", "readonly"])
    if kind == "none":
        return None, False
    if kind == "garbage":
        return bytes(rng.randrange(256) for _ in range(rng.randint(0, 400))), False
    if kind == "short":
        return random_table(rng)[: rng.randint(0, 40)], False
    if kind == "default":
        return b"RIX\r\n 10000 \r\nRIX\r\n 8000 \r\nRIX\r\n 6000 \r\nRIX\r\n 5000 \r\nRIX\r\n 2000 \r\n\x1a", False
    return random_table(rng), kind == "readonly"


def random_script(rng):
    lines = ["key Enter"]
    if rng.random() < 0.3:
        lines += ["key " + ch for ch in rng.choice(CODES)]
    if rng.random() < 0.7:
        # Into a game most of the time, under either control.
        lines += ["key " + rng.choice("cC")] * rng.randint(0, 1)
        lines += ["key P", "key %d" % rng.randint(1, 5), "ticks %d" % rng.randint(1, 200)]
    for _ in range(rng.randint(1, 60)):
        r = rng.random()
        if r < 0.55:
            lines.append("key " + rng.choice(KEYS))
        elif r < 0.75:
            lines.append("wait %d" % rng.randint(0, 3000))
        elif r < 0.78:
            lines.append("ticks %d" % rng.randint(0, 300))
        elif r < 0.8:
            lines.append("frames %d" % rng.randint(0, 40))
        elif r < 0.9:
            lines.append("stick %d %d" % (rng.randint(0, 255), rng.randint(0, 255)))
        elif r < 0.95:
            lines.append("button %d" % rng.randint(0, 1))
        else:
            lines.append("type " + "".join(rng.choice("ABRIX3,\" ") for _ in range(rng.randint(1, 12))))
    if rng.random() < 0.5:
        lines += ["key Esc", "wait 100", "key Esc"]
    return "\n".join(lines) + "\n"


def play(binary, seed, codes):
    rng = random.Random(seed)
    old, readonly = random_hs_dat(rng)
    script = random_script(rng)
    with tempfile.TemporaryDirectory(prefix="mopster-soak-") as work:
        hs = os.path.join(work, "HS.DAT")
        if old is not None:
            with open(hs, "wb") as f:
                f.write(old)
            if readonly:
                os.chmod(hs, 0o444)
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write(script)
        try:
            run = subprocess.run([binary, "--headless", "--script", "script.txt"], cwd=work,
                                 capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            return "game %d: still running after 120 s\n%s" % (seed, script)
        problems = []
        codes[run.returncode] = codes.get(run.returncode, 0) + 1
        if run.returncode not in (0, 2):
            problems.append("exit code %d" % run.returncode)
        for line in run.stderr.decode("latin-1").splitlines():
            if not line.startswith("mopster: ") or len(line) > 300:
                problems.append("stderr: " + line[:300])
                break
        if os.path.lexists(hs):
            st = os.lstat(hs)
            now = open(hs, "rb").read() if stat.S_ISREG(st.st_mode) else None
            if now != old and (now is None or not FILE_FORM.match(now)):
                problems.append("HS.DAT is neither its old bytes nor a whole table: %r" % now)
            if readonly and now != old:
                problems.append("the read-only HS.DAT was replaced")
        leftovers = sorted(set(os.listdir(work)) - {"HS.DAT", "script.txt"})
        if leftovers:
            problems.append("left behind: %s" % leftovers)
        if problems:
            return "game %d: %s\n--- HS.DAT before: %r\n--- script:\n%s" % (
                seed, "; ".join(problems), old, script)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--games", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    seeds = range(args.seed * 1000003, args.seed * 1000003 + args.games)
    failures = 0
    codes = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for problem in pool.map(lambda s: play(args.binary, s, codes), seeds):
            if problem:
                failures += 1
                if failures <= 5:
                    print(problem, file=sys.stderr)
    print("soak: %d games, %d failed (seed %d); exit codes %s" % (
        args.games, failures, args.seed, dict(sorted(codes.items()))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
