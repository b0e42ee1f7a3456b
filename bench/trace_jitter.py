"""Tick period deviation from 25 ms in a window run's trace.

  trace_jitter.py TRACE.jsonl
Prints "ticks N p99 MS max MS over30 N" for the gaps between consecutive play
ticks with nothing else in between (a room entry or a tune wait is no tick).
"""

import json
import sys


def main():
    gaps = []
    last = None
    with open(sys.argv[1]) as f:
        for line in f:
            entry = json.loads(line)
            if entry.get("scene") == "play" and "wall" in entry:
                if last is not None and entry["tick"] == last["tick"] + 1:
                    gaps.append(entry["wall"] - last["wall"])
                last = entry
            else:
                last = None
    if not gaps:
        print("ticks 0 p99 - max - over30 0")
        return
    deviations = sorted(abs(g - 25.0) for g in gaps)
    p99 = deviations[min(len(deviations) - 1, int(len(deviations) * 0.99))]
    print(f"ticks {len(gaps)} p99 {p99:.3f} max {deviations[-1]:.3f} "
          f"over30 {sum(1 for g in gaps if g > 30.0)}")


main()
