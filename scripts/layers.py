#!/usr/bin/env python3
"""Checks that the code's includes run only downward through its layers
(docs/architecture.md draws them), and that only the window backend includes
SDL. Prints each include that breaks a rule, with its place, and fails.

    scripts/layers.py [SOURCE-TREE]      (default: this checkout)
"""
import pathlib
import re
import sys

# From the top down; a folder includes only from folders below its own
# layer, and from the same layer only what ALSO lets it.
LAYERS = [
    ("main", ["."]),
    ("backends", ["backends/window", "backends/web", "backends/headless"]),
    ("front end", ["frontend"]),
    ("engine and scores", ["engine", "scores"]),
    ("content and the program's services", ["content", "app", "app/settings"]),
    ("emulated PC", ["platform", "platform/screen"]),
]
ALSO = {
    "backends/web": {"backends/window", "backends/headless"},
    "app/settings": {"app"},
    "platform/screen": {"platform"},
    "platform": {"platform/screen"},
}
SDL_FOLDERS = {"backends/window"}
# Not the program: the tests, the benchmarks and the build-time tools may
# include anything.
OUTSIDE = {"tests", "bench", "tools", "build", "docs", "data", "cmake", "scripts", ".git"}
SOURCES = (".cpp", ".h", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(folder):
    for number, (_, folders) in enumerate(LAYERS):
        if folder in folders:
            return number
    return None


def check(root):
    root = pathlib.Path(root)
    faults = []
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        if rel.parts[0] in OUTSIDE or "node_modules" in rel.parts or not path.is_file():
            continue
        if not path.name.endswith(SOURCES):
            continue
        folder = rel.parent.as_posix()
        mine = layer_of(folder)
        if mine is None:
            faults.append(f"{rel}: the folder {folder}/ is on no layer (add it to scripts/layers.py "
                          "and docs/architecture.md)")
            continue
        for line_no, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            if kind == "<":
                if name.startswith("SDL") and folder not in SDL_FOLDERS:
                    faults.append(f"{rel}:{line_no}: includes <{name}>; only "
                                  f"{', '.join(sorted(SDL_FOLDERS))}/ includes SDL")
                continue
            target = pathlib.PurePosixPath(name).parent.as_posix()
            theirs = layer_of(target)
            if theirs is None or target == folder:
                continue
            upward = theirs < mine
            sideways = theirs == mine and target not in ALSO.get(folder, set())
            if upward or sideways:
                faults.append(f"{rel}:{line_no}: {folder}/ ({LAYERS[mine][0]}) includes {name} "
                              f"from {target}/ ({LAYERS[theirs][0]}), "
                              f"{'above it' if upward else 'beside it'}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
