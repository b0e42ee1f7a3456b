"""Compares a grabbed window with the game's own picture, cell by cell.

  picture_check.py same WINDOW.ppm PICTURE.ppm [ALLOWED_CELLS]
      The window shows the picture in its 4:3 box: every 8x8 cell of the
      picture has about the same average brightness as its place in the
      window (at most ALLOWED_CELLS cells may differ, for figures that move).
  picture_check.py colours WINDOW.ppm
      Prints how many pixels show each of black, cyan, magenta and white.
  picture_check.py underline WINDOW.ppm COLUMNS ROW COLUMN
      Prints the mean brightness of the bottom two pixel rows of one text
      cell (25 rows of COLUMNS cells in the 4:3 box): where a cursor shows.
  picture_check.py cells WINDOW.ppm COLUMNS ROW FIRST LAST
      Prints the mean brightness of cells FIRST..LAST of one row.
"""

import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] not in (b"P5", b"P6") or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not an 8-bit PPM or PGM")
    width, height = int(fields[1]), int(fields[2])
    if fields[0] == b"P5":  # ImageMagick writes a grey picture as grey levels
        grey = data[pos + 1:pos + 1 + width * height]
        return width, height, bytes(v for v in grey for _ in range(3))
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def aspect_box(width, height):
    """The largest centred 4:3 box, as the game's window draws it."""
    if width * 3 >= height * 4:
        h = height
        w = min(width, (height * 4 + 1) // 3)
    else:
        w = width
        h = min(height, (width * 3 + 2) // 4)
    return (width - w) // 2, (height - h) // 2, w, h


def brightness(rgb, width, x, y):
    i = (y * width + x) * 3
    return (rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3.0


def cell_means(width, height, rgb, box, columns, rows):
    bx, by, bw, bh = box
    means = []
    for row in range(rows):
        y0 = by + row * bh // rows
        y1 = by + (row + 1) * bh // rows
        for col in range(columns):
            x0 = bx + col * bw // columns
            x1 = bx + (col + 1) * bw // columns
            total = 0.0
            for y in range(y0, y1):
                for x in range(x0, x1):
                    total += brightness(rgb, width, x, y)
            means.append(total / max(1, (x1 - x0) * (y1 - y0)))
    return means


def same(window_path, picture_path, allowed):
    ww, wh, wrgb = read_ppm(window_path)
    pw, ph, prgb = read_ppm(picture_path)
    columns, rows = pw // 8, ph // 8
    want = cell_means(pw, ph, prgb, (0, 0, pw, ph), columns, rows)
    got = cell_means(ww, wh, wrgb, aspect_box(ww, wh), columns, rows)
    inked = sum(1 for v in want if v > 8)
    if inked < 20:
        raise SystemExit(f"the picture is nearly empty ({inked} cells with anything in them)")
    bad = [(i % columns + 1, i // columns + 1, round(w), round(g))
           for i, (w, g) in enumerate(zip(want, got)) if abs(w - g) > 24]
    print(f"window {ww}x{wh}, picture {pw}x{ph}: {len(bad)} of {len(want)} cells differ")
    for column, row, w, g in bad[:10]:
        print(f"  cell row {row} column {column}: picture {w}, window {g}")
    return len(bad) <= allowed


def colours(window_path):
    ww, wh, wrgb = read_ppm(window_path)
    named = {"black": (0, 0, 0), "cyan": (0x55, 0xFF, 0xFF),
             "magenta": (0xFF, 0x55, 0xFF), "white": (0xFF, 0xFF, 0xFF)}
    counts = dict.fromkeys(named, 0)
    for i in range(0, len(wrgb), 3):
        px = (wrgb[i], wrgb[i + 1], wrgb[i + 2])
        for name, rgb in named.items():
            if all(abs(a - b) <= 8 for a, b in zip(px, rgb)):
                counts[name] += 1
    print(" ".join(f"{name}={n}" for name, n in counts.items()))


def underline(window_path, columns, row, column):
    ww, wh, wrgb = read_ppm(window_path)
    bx, by, bw, bh = aspect_box(ww, wh)
    # Pixel rows 6 and 7 of the cell's 8, a little inside its edges.
    y0 = by + ((row - 1) * 8 + 6) * bh // 200 + 1
    y1 = by + (row * 8) * bh // 200 - 1
    x0 = bx + (column - 1) * bw // columns + 1
    x1 = bx + column * bw // columns - 1
    total = sum(brightness(wrgb, ww, x, y) for y in range(y0, y1) for x in range(x0, x1))
    print(round(total / max(1, (x1 - x0) * (y1 - y0))))


def cells(window_path, columns, row, first, last):
    ww, wh, wrgb = read_ppm(window_path)
    means = cell_means(ww, wh, wrgb, aspect_box(ww, wh), columns, 25)
    print(round(sum(means[(row - 1) * columns + c - 1] for c in range(first, last + 1))
                / (last - first + 1)))


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "same":
        allowed = int(sys.argv[4]) if len(sys.argv) > 4 else 0
        sys.exit(0 if same(sys.argv[2], sys.argv[3], allowed) else 1)
    if len(sys.argv) == 3 and sys.argv[1] == "colours":
        colours(sys.argv[2])
        return
    if len(sys.argv) == 6 and sys.argv[1] == "underline":
        underline(sys.argv[2], *map(int, sys.argv[3:6]))
        return
    if len(sys.argv) == 7 and sys.argv[1] == "cells":
        cells(sys.argv[2], *map(int, sys.argv[3:7]))
        return
    raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
