"""Looks at a grabbed window for the options screen.

  options_check.py shown WINDOW.ppm
      Exits 0 when the options box shows in the 4:3 box: its white frame
      along the top and its black inside, at the centres of the picture's
      pixels; 1 when it does not.
  options_check.py rows WINDOW.ppm
      Prints the first and last rows that are not all black.
"""

import sys

from picture_check import aspect_box, brightness, read_ppm


def at(width, rgb, box, px, py):
    bx, by, bw, bh = box
    x = bx + int((px + 0.5) * bw / 320)
    y = by + int((py + 0.5) * bh / 200)
    return brightness(rgb, width, x, y)


def shown(path):
    width, height, rgb = read_ppm(path)
    box = aspect_box(width, height)
    frame = [at(width, rgb, box, x, 2) for x in range(12, 308, 8)]
    inside = [at(width, rgb, box, x, 4) for x in range(12, 308, 8)]
    return min(frame) > 200 and max(inside) < 40


def rows(path):
    width, height, rgb = read_ppm(path)
    lit = [y for y in range(height)
           if any(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] != b"\0\0\0"
                  for x in range(0, width, 2))]
    print(f"{lit[0]} {lit[-1]}" if lit else "none")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "shown":
        sys.exit(0 if shown(sys.argv[2]) else 1)
    if len(sys.argv) == 3 and sys.argv[1] == "rows":
        rows(sys.argv[2])
        return
    sys.exit(__doc__)


if __name__ == "__main__":
    main()
