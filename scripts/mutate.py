#!/usr/bin/env python3
"""Mutation check: how many single faults put into the game do the tests catch?

Each mutation of scripts/mutations.txt changes one line of one source file.
They are applied one at a time to a scratch copy of the sources (never to the
checkout itself); the copy is rebuilt incrementally and the unit and harness
tests (everything but the real-window tests) run against it. A mutation is
caught when a test fails, missed when every test passes.

A developer tool: slow (a rebuild per mutation), and not part of the test
command.
"""

import argparse
import dataclasses
import os
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("engine", "content", "scores", "frontend", "platform", "app", "backends")


@dataclasses.dataclass
class Mutation:
    number: int
    line_no: int  # in the list file
    path: str
    find: str
    replace: str
    equivalent: str  # why the mutation cannot change behaviour, or ""

    @property
    def folder(self):
        return self.path.split("/", 1)[0]

    def label(self):
        return f"{self.path}: '{self.find}' -> '{self.replace}'"


def read_list(list_file):
    """file @@ text to find @@ replacement [@@ equivalent: why]"""
    mutations = []
    for line_no, raw in enumerate(list_file.read_text().splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("@@")]
        if len(parts) not in (3, 4):
            sys.exit(f"{list_file}:{line_no}: expected 'file @@ find @@ replace [@@ equivalent: why]'")
        equivalent = ""
        if len(parts) == 4:
            if not parts[3].startswith("equivalent:"):
                sys.exit(f"{list_file}:{line_no}: the fourth field must start with 'equivalent:'")
            equivalent = parts[3][len("equivalent:"):].strip()
        path, find, replace = parts[:3]
        if not find:
            sys.exit(f"{list_file}:{line_no}: nothing to find")
        mutations.append(Mutation(len(mutations) + 1, line_no, path, find, replace, equivalent))
    return mutations


def mutated_text(text, m):
    """The file with the mutation applied, or an error message."""
    # A backslash and n in a field stand for a line break, so that a line the file has
    # twice can be told apart by the line before it.
    find = m.find.replace("\\n", "\n")
    hits = text.count(find)
    if hits != 1:
        return None, f"'{m.find}' occurs {hits} times in {m.path}, not once"
    return text.replace(find, m.replace.replace("\\n", "\n")), None


def run(cmd, cwd, log, timeout, mode="w"):
    with open(log, mode) as out:
        try:
            return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            return "timeout"


def copy_sources(rev, src):
    """The sources to mutate: the working tree, or a committed revision."""
    src.mkdir(parents=True, exist_ok=True)
    if rev:
        export = src.parent / "export"
        shutil.rmtree(export, ignore_errors=True)
        export.mkdir()
        archive = subprocess.run(["git", "-C", str(ROOT), "archive", rev], check=True,
                                 stdout=subprocess.PIPE).stdout
        subprocess.run(["tar", "-x", "-C", str(export)], input=archive, check=True)
        origin = export
    else:
        origin = ROOT
    # Only files whose bytes changed are written, so the build stays
    # incremental from one run to the next.
    skip = {".git", "build", "out"}
    wanted = set()
    for folder, dirs, files in os.walk(origin):
        if pathlib.Path(folder) == origin:
            dirs[:] = [d for d in dirs if d not in skip]
        for name in files:
            path = pathlib.Path(folder) / name
            rel = path.relative_to(origin)
            wanted.add(rel)
            target = src / rel
            if not target.exists() or target.read_bytes() != path.read_bytes():
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(path, target)
            if target.stat().st_mode != path.stat().st_mode:
                shutil.copymode(path, target)  # scripts the tests run stay executable
    for path in list(src.rglob("*")):
        if path.is_file() and path.relative_to(src) not in wanted:
            path.unlink()


def failing_tests(log):
    names = []
    for line in pathlib.Path(log).read_text(errors="replace").splitlines():
        # "  12 - Suite.Name (Failed)" in ctest's summary
        if " - " in line and ("(Failed)" in line or "(Timeout)" in line
                              or "(Subprocess aborted)" in line or "(SEGFAULT)" in line):
            names.append(line.split(" - ", 1)[1].rsplit(" (", 1)[0].strip())
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", type=pathlib.Path, default=ROOT / "scripts" / "mutations.txt")
    parser.add_argument("--rev", help="mutate this commit instead of the working tree")
    parser.add_argument("--work", type=pathlib.Path, default=pathlib.Path("/tmp/mopster-mutate"),
                        help="scratch folder for the copy and its build (kept between runs)")
    parser.add_argument("-j", "--jobs", type=int, default=4, help="build and test jobs (4)")
    parser.add_argument("--only", action="append", default=[],
                        help="run only mutations whose number or file matches (repeatable)")
    parser.add_argument("--timeout", type=int, default=900, help="seconds for one test run")
    parser.add_argument("--check", action="store_true",
                        help="only check that every mutation applies to the working tree")
    args = parser.parse_args()

    mutations = read_list(args.list)
    if args.only:
        mutations = [m for m in mutations
                     if any(o == str(m.number) or o in m.path for o in args.only)]
    if args.check:
        bad = 0
        for m in mutations:
            target = ROOT / m.path
            problem = f"no file {m.path}" if not target.exists() else mutated_text(
                target.read_text(), m)[1]
            if problem:
                bad += 1
                print(f"[{m.number:3}] list line {m.line_no}: {problem}")
        folders = {f: sum(m.folder == f for m in mutations) for f in FOLDERS}
        print(f"{len(mutations)} mutations, {bad} that do not apply; per folder: {folders}")
        return 1 if bad else 0
    src = args.work / "src"
    build = args.work / "build"
    logs = args.work / "logs"
    copy_sources(args.rev, src)
    logs.mkdir(parents=True, exist_ok=True)

    generator = ["-G", "Ninja"] if shutil.which("ninja") and not (build / "Makefile").exists() else []
    configure = ["cmake", "-S", str(src), "-B", str(build), *generator,
                 "-DCMAKE_BUILD_TYPE=", "-DCMAKE_CXX_FLAGS=-O0", "-DMOPSTER_TESTS=ON"]
    build_cmd = ["cmake", "--build", str(build), "-j", str(args.jobs)]
    # The real-window and packaging tests are left out: they test the machine
    # around the game more than the game, and take long.
    test_cmd = ["ctest", "--test-dir", str(build), "-j", str(args.jobs),
                "-E", r"^(window|install)\.", "--timeout", "120", "--output-on-failure"]

    print(f"Preparing {src} ({args.rev or 'working tree'}) ...", flush=True)
    if run(configure, src, logs / "configure.log", 600) != 0:
        sys.exit(f"configure failed: see {logs / 'configure.log'}")
    if run(build_cmd, src, logs / "build.log", 3600) != 0:
        sys.exit(f"the unmutated sources do not build: see {logs / 'build.log'}")
    if run(test_cmd, src, logs / "tests.log", args.timeout) != 0:
        sys.exit(f"the unmutated sources fail their tests: see {logs / 'tests.log'}")

    results = []  # (mutation, outcome, detail)
    for m in mutations:
        target = src / m.path
        if not target.exists():
            results.append((m, "not applied", f"no file {m.path}"))
            print(f"[{m.number:3}] not applied: no file {m.path}", flush=True)
            continue
        original = target.read_text()
        text, problem = mutated_text(original, m)
        if problem:
            results.append((m, "not applied", problem))
            print(f"[{m.number:3}] not applied: {problem}", flush=True)
            continue
        started = time.time()
        try:
            target.write_text(text)
            log = logs / f"mutation-{m.number:03}.log"
            if run(build_cmd, src, log, 1800) != 0:
                # A test program that crashes while its tests are listed also
                # stops the build; that is a fault found, not a compile error.
                if "error:" in log.read_text(errors="replace"):
                    outcome, detail = "does not compile", ""
                else:
                    outcome, detail = "caught", "a test program fails as it is built"
            else:
                status = run(test_cmd, src, log, args.timeout, "a")
                if status == 0:
                    outcome, detail = ("equivalent" if m.equivalent else "missed"), m.equivalent
                else:
                    failed = failing_tests(log)
                    outcome = "caught"
                    detail = (f"{len(failed)} failing, e.g. {failed[0]}" if failed
                              else f"test run ended with {status}")
                    if m.equivalent:
                        detail += " (the list calls it equivalent: it is not)"
        finally:
            target.write_text(original)
        results.append((m, outcome, detail))
        print(f"[{m.number:3}] {outcome:16} {m.label()}"
              + (f"\n      {detail}" if detail else "") + f"  ({time.time() - started:.0f} s)",
              flush=True)

    # Rebuild the restored sources so the next run starts from them.
    run(build_cmd, src, logs / "build.log", 3600)

    print("\nKill rate per folder (caught / mutations that compile and are not equivalent):")
    total_caught = total_counted = 0
    for folder in FOLDERS + tuple(sorted({m.folder for m, _, _ in results} - set(FOLDERS))):
        rows = [o for m, o, _ in results if m.folder == folder]
        if not rows:
            continue
        caught = rows.count("caught")
        counted = caught + rows.count("missed")
        total_caught += caught
        total_counted += counted
        rate = f"{100 * caught / counted:.0f}%" if counted else "-"
        extra = []
        for kind in ("equivalent", "does not compile", "not applied"):
            if rows.count(kind):
                extra.append(f"{rows.count(kind)} {kind}")
        print(f"  {folder:9} {caught:3} / {counted:3}  {rate:>5}"
              + (f"  ({', '.join(extra)})" if extra else ""))
    rate = f"{100 * total_caught / total_counted:.0f}%" if total_counted else "-"
    print(f"  {'all':9} {total_caught:3} / {total_counted:3}  {rate:>5}")
    missed = [m for m, o, _ in results if o == "missed"]
    if missed:
        print("\nMissed:")
        for m in missed:
            print(f"  [{m.number}] {m.label()}  (list line {m.line_no})")
    return 1 if missed or any(o == "not applied" for _, o, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
