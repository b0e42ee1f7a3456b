#!/usr/bin/env python3
"""scripts/trace-diff on small traces: where two traces part, what it says
and its exit code."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TRACE_DIFF = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "trace-diff"

TICK = '{{"scene":"play","tick":{n},"heroX":{x},"heroState":0,"t":{t}{wall}}}'


def trace(ticks, wall=0, extra=()):
    lines = ['{"event":"startup","t":0}']
    for n, x in ticks:
        lines.append(TICK.format(n=n, x=x, t=25 * n, wall=f',"wall":{n * 25 + wall}'))
    lines += list(extra)
    return "\n".join(lines) + "\n"


class TraceDiff(unittest.TestCase):
    def run_diff(self, a, b, *options):
        with tempfile.TemporaryDirectory() as d:
            pa, pb = pathlib.Path(d, "a.jsonl"), pathlib.Path(d, "b.jsonl")
            pa.write_text(a)
            pb.write_text(b)
            run = subprocess.run([sys.executable, str(TRACE_DIFF), *options, str(pa), str(pb)],
                                 capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_where_the_traces_part(self):
        same = [(1, 45), (2, 46), (3, 47)]
        cases = [
            ("only wall differs", trace(same), trace(same, wall=7), 0, ["the same"]),
            ("a field at tick 2", trace(same), trace([(1, 45), (2, 50), (3, 47)]), 1,
             ["line 3", "play tick 2", "last play tick they share is 1", "heroX: 46 | 50"]),
            ("the second ends early", trace(same), trace(same[:2]), 1,
             ["after line 3", "ends there", "play tick 3"]),
            ("an event only in one", trace(same, extra=['{"event":"exit","t":75}']), trace(same),
             1, ["goes on with event exit (t 75)"]),
            ("a field only the second has", trace(same),
             trace(same).replace('"heroState":0,"t":50', '"heroState":0,"lives":3,"t":50'), 1,
             ["line 3", "lives: - | 3"]),
            ("a field only the first has",
             trace(same).replace('"heroState":0,"t":50', '"heroState":0,"lives":3,"t":50'),
             trace(same), 1, ["line 3", "lives: 3 | -"]),
            ("blank lines", trace(same).replace("\n", "\n\n", 2) + "\n  \n", trace(same), 0,
             ["the same (4 lines"]),
        ]
        for name, a, b, code, says in cases:
            with self.subTest(name):
                got_code, out = self.run_diff(a, b)
                self.assertEqual(got_code, code, out)
                for words in says:
                    self.assertIn(words, out)

    def test_ignored_fields_and_bad_files(self):
        a, b = trace([(1, 45)]), trace([(1, 46)])
        self.assertEqual(self.run_diff(a, b, "--ignore", "heroX")[0], 0)
        code, out = self.run_diff(a, "not json\n")
        self.assertEqual(code, 2, out)
        self.assertIn("line 1 is not JSON", out)


if __name__ == "__main__":
    unittest.main()
