#!/usr/bin/env python3
"""Replays every recorded game in this folder headless and checks that it
reaches the trace summary kept beside it: NAME.txt is the recording (made
with --record), NAME.summary what its trace must be. On a difference it
says at which tick the traces part and which fields differ.

NAME.play is the script the game was played with, step by step; recording
that scripted run again must give the same recording, whose replay has the
very trace of the run.

    replay_test.py MOPSTER [--update]

--update writes the summaries afresh from the replays (after a change to
the rules that is meant to alter these games)."""

import json
import pathlib
import runpy
import subprocess
import sys
import tempfile
import types
import zlib

HERE = pathlib.Path(__file__).resolve().parent
# Every scene line is kept as a checksum; every FULL_EVERY-th in full, to show
# the fields around a difference.
FULL_EVERY = 100


def load_trace_diff():
    path = HERE.parent.parent / "scripts" / "trace-diff"
    # The tool has no .py ending, so it is run as a file and its names kept.
    return types.SimpleNamespace(**runpy.run_path(str(path)))


def summary_lines(trace_text):
    """The trace without wall: events in full, scene lines as checksums and
    every FULL_EVERY-th one in full."""
    out = []
    for line in trace_text.splitlines():
        record = json.loads(line)
        record.pop("wall", None)
        if "event" in record:
            out.append(record)
            continue
        count = record.get("tick", record.get("frame", 0))
        if count % FULL_EVERY == 0:
            out.append(record)
        else:
            text = json.dumps(record, separators=(",", ":"))
            compact = {k: record[k] for k in ("scene", "tick", "frame") if k in record}
            compact["crc"] = f"{zlib.crc32(text.encode()):08x}"
            out.append(compact)
    return out


def replay(mopster, recording, *extra):
    """Runs the script headless in a fresh directory (no HS.DAT): the run,
    its trace, and what else it wrote by the names in `extra`."""
    with tempfile.TemporaryDirectory() as scratch:
        args = [mopster, "--headless", "--script", str(recording), "--trace", "trace.jsonl"]
        for name in extra:
            args += ["--record", name]
        run = subprocess.run(args, cwd=scratch, capture_output=True, text=True, timeout=120)
        trace = pathlib.Path(scratch, "trace.jsonl").read_text(encoding="utf-8")
        written = [pathlib.Path(scratch, name).read_text(encoding="utf-8") for name in extra]
    return run, trace, written


def body(recording_text):
    """A recording without its comments (the date, the script's name)."""
    return [l for l in recording_text.splitlines() if not l.startswith("#")]


def check_recording_again(mopster, play, kept, trace_diff):
    """Records the scripted run of `play` again: the same recording as the
    kept one, and a replay with the run's own trace. Lines of failure."""
    run, trace, (fresh,) = replay(mopster, play, "again.txt")
    if run.returncode != 0:
        return [f"the scripted run ended with code {run.returncode}: {run.stderr.strip()}"]
    if body(fresh) != body(kept.read_text(encoding="utf-8")):
        return [f"recording {play.name} again does not give {kept.name}"]
    with tempfile.TemporaryDirectory() as scratch:
        again = pathlib.Path(scratch, "again.txt")
        again.write_text(fresh, encoding="utf-8")
        rerun, replayed, _ = replay(mopster, again)
    if rerun.returncode != 0:
        return [f"the replay of the fresh recording ended with code {rerun.returncode}"]
    as_records = lambda text: [{k: v for k, v in json.loads(l).items() if k != "wall"}
                               for l in text.splitlines() if l]
    return trace_diff.report(as_records(trace), as_records(replayed), "the scripted run",
                             "its recording")


def main(argv):
    if not argv or argv[0] in ("-h", "--help"):
        print(__doc__)
        return 2
    mopster, update = argv[0], "--update" in argv[1:]
    trace_diff = load_trace_diff()
    recordings = sorted(HERE.glob("*.txt"))
    if not recordings:
        print("no recordings in", HERE)
        return 1
    failed = 0
    for recording in recordings:
        run, trace, _ = replay(mopster, recording)
        if run.returncode != 0:
            print(f"FAIL {recording.name}: the replay ended with code {run.returncode}: "
                  f"{run.stderr.strip()}")
            failed += 1
            continue
        got = summary_lines(trace)
        summary = recording.with_suffix(".summary")
        if update:
            summary.write_text("".join(json.dumps(r, separators=(",", ":")) + "\n" for r in got),
                               encoding="utf-8")
            print(f"wrote {summary.name} ({len(got)} lines)")
            continue
        want = [json.loads(l) for l in summary.read_text(encoding="utf-8").splitlines() if l]
        lines = trace_diff.report(want, got, "the kept summary", "the replay")
        play = recording.with_suffix(".play")
        if not lines and play.exists():
            lines = check_recording_again(mopster, play, recording, trace_diff)
        if lines:
            print(f"FAIL {recording.name}:")
            print("\n".join("  " + l for l in lines))
            failed += 1
        else:
            ends = [r["event"] for r in got if "event" in r and r["event"] != "poll"]
            print(f"ok   {recording.name}: {len(got)} lines, events {' '.join(ends)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
