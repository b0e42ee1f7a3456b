#!/usr/bin/env python3
"""scripts/layers.py: on small trees, which includes it lets through and
which it names; and on this checkout, that every include runs downward."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
LAYERS = ROOT / "scripts" / "layers.py"


def run_layers(tree):
    return subprocess.run([sys.executable, str(LAYERS), str(tree)], capture_output=True,
                          text=True, check=False)


class Layers(unittest.TestCase):
    # (what, {file: text}, the fault it must name, or None when it passes)
    CASES = [
        ("downward", {"frontend/menu.cpp": '#include "engine/game.h"\n#include "platform/say.h"\n'},
         None),
        ("the top includes every layer",
         {"main.cpp": '#include "backends/window/sdl_backend.h"\n#include "app/options.h"\n'}, None),
        ("the emulated PC reaching up", {"platform/screen.h": '#pragma once\n#include "app/icon.h"\n'},
         "platform/screen.h:2: platform/ (emulated PC) includes app/icon.h from app/"),
        ("a backend below the front end",
         {"frontend/run.cpp": '#include "backends/headless/script.h"\n'}, "above it"),
        ("content reaching the scores", {"content/texts.h": '#include "scores/score_file.h"\n'},
         "content/texts.h:1:"),
        ("the engine beside the scores", {"engine/keys.cpp": '#include "scores/high_scores.h"\n'},
         "beside it"),
        ("the page on the window and the headless backend",
         {"backends/web/web_main.cpp":
          '#include "backends/window/pacing.h"\n#include "backends/headless/script.h"\n'}, None),
        ("the window on the page", {"backends/window/key_map.cpp": '#include "backends/web/page.h"\n'},
         "beside it"),
        ("the services under the settings, not over them",
         {"app/settings/run_settings.cpp": '#include "app/options.h"\n',
          "app/options.cpp": '#include "app/settings/settings.h"\n'},
         "app/options.cpp:1:"),
        ("SDL outside the window", {"frontend/menu.cpp": "#include <SDL.h>\n"}, "only backends/window/"),
        ("SDL in the window", {"backends/window/sdl_window.cpp": "#include <SDL.h>\n"}, None),
        ("a folder on no layer", {"network/socket.cpp": '#include "platform/say.h"\n'},
         "network/ is on no layer"),
        ("tests include anything", {"tests/platform/t.cpp": '#include "backends/window/x.h"\n',
                                    "tools/draw.cpp": '#include "app/icon.h"\n'}, None),
    ]

    def test_cases(self):
        for what, files, fault in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                for name, text in files.items():
                    path = pathlib.Path(d, name)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
                run = run_layers(d)
                if fault is None:
                    self.assertEqual(run.returncode, 0, f"it objected:\n{run.stdout}{run.stderr}")
                else:
                    self.assertEqual(run.returncode, 1, f"it let through: {files}")
                    self.assertIn(fault, run.stdout)

    def test_this_checkout(self):
        run = run_layers(ROOT)
        self.assertEqual(run.returncode, 0, f"includes against the layers:\n{run.stdout}")


if __name__ == "__main__":
    unittest.main()
