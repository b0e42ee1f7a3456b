"""Checks what the game sent to the disk audio driver: raw 32-bit floats,
48000 samples a second, one channel.

  audio_check.py tune AUDIO
      The title tune: its first note is C at 523 Hz (within 2%) and the
      whole tune lasts about 9.3 s.
  audio_check.py cut AUDIO TRACE
      The title tune was cut by S: the sound ends when the trace says S was
      polled (counted from the first title frame), and silence follows.
  audio_check.py peak AUDIO
      Prints the largest level in it (0 for silence), to four places.
  audio_check.py paused AUDIO MIN_MS
      The title tune with a pause in it: a silence of at least MIN_MS inside
      the tune, and the tune's notes, that silence left out, still last
      about 9.3 s (nothing of the queue was lost or played twice).
"""

import array
import json
import sys

RATE = 48000
QUIET = 1e-4


def samples(path):
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    return data


def sounding(data):
    loud = [i for i, v in enumerate(data) if abs(v) > QUIET]
    if not loud:
        raise SystemExit(f"no sound at all in {len(data)} samples")
    return loud[0], loud[-1] + 1


def frequency(data, start, end):
    changes = 0
    last = 0
    for v in data[start:end]:
        sign = 1 if v > QUIET else (-1 if v < -QUIET else 0)
        if sign and last and sign != last:
            changes += 1
        if sign:
            last = sign
    return changes / 2 / ((end - start) / RATE)


def check(ok, message):
    print(("ok   " if ok else "FAIL ") + message)
    return ok


def tune(path):
    data = samples(path)
    first, last = sounding(data)
    # The first note lasts 199 ms; measure well inside it.
    hz = frequency(data, first + RATE // 100, first + RATE * 15 // 100)
    seconds = (last - first) / RATE
    good = check(abs(hz - 523) <= 523 * 0.02, f"first note {hz:.1f} Hz (C is 523 Hz)")
    good &= check(abs(seconds - 9.31) <= 0.1, f"the tune lasts {seconds:.3f} s (about 9.3 s)")
    return good


def wall_of(trace_path, test):
    with open(trace_path) as f:
        for line in f:
            event = json.loads(line)
            if test(event):
                return event["wall"]
    raise SystemExit(f"{trace_path}: no such line")


def cut(path, trace_path):
    data = samples(path)
    first, last = sounding(data)
    title = wall_of(trace_path, lambda e: e.get("scene") == "title" and e.get("frame") == 1)
    pressed = wall_of(trace_path, lambda e: e.get("event") == "poll" and e.get("key") in ("s", "S"))
    heard = (last - first) / RATE * 1000
    expected = pressed - title
    after = (len(data) - last) / RATE * 1000
    good = check(-60 <= heard - expected <= 80,
                 f"sound for {heard:.0f} ms; S came {expected:.0f} ms after the first title frame")
    good &= check(after >= 500, f"{after:.0f} ms of silence recorded after it")
    return good


def paused(path, min_ms):
    data = samples(path)
    first, last = sounding(data)
    longest = run = 0
    for v in data[first:last]:
        run = run + 1 if abs(v) <= QUIET else 0
        longest = max(longest, run)
    gap = longest / RATE * 1000
    played = (last - first - longest) / RATE
    good = check(gap >= min_ms, f"a silence of {gap:.0f} ms inside the tune (at least {min_ms})")
    good &= check(abs(played - 9.31) <= 0.15,
                  f"the notes around it last {played:.3f} s (about 9.3 s)")
    return good


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "peak":
        print(f"{max((abs(v) for v in samples(sys.argv[2])), default=0):.4f}")
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == "tune":
        sys.exit(0 if tune(sys.argv[2]) else 1)
    if len(sys.argv) == 4 and sys.argv[1] == "cut":
        sys.exit(0 if cut(sys.argv[2], sys.argv[3]) else 1)
    if len(sys.argv) == 4 and sys.argv[1] == "paused":
        sys.exit(0 if paused(sys.argv[2], int(sys.argv[3])) else 1)
    raise SystemExit(__doc__)


main()
