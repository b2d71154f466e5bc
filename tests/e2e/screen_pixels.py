#!/usr/bin/env python3
"""Reads window screenshots for the editor end-to-end test.

  screen_pixels.py markers IMAGE X0 Y0 X1 Y1
      prints "x y", one line each, for the centre of every 7x7 block of pure blue (the selected point's
      marker) whose pixels lie inside the rectangle X0..X1, Y0..Y1 (inclusive).
  screen_pixels.py changed IMAGE_A IMAGE_B X0 Y0 X1 Y1
      prints how many pixels of the rectangle differ between the two images.
"""
import subprocess
import sys

MARKER_SIZE = 7
BLUE = b"\x00\x00\xff"


def load(path):
    """Returns (width, height, rgb bytes) of an image, read through ImageMagick as binary PPM."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    magic, width, height, _maxval, pixels = data.split(maxsplit=4)
    if magic != b"P6":
        sys.exit(f"{path}: not read as PPM")
    return int(width), int(height), pixels


def clip(rect, width, height):
    x0, y0, x1, y1 = rect
    return max(x0, 0), max(y0, 0), min(x1, width - 1), min(y1, height - 1)


def markers(path, rect):
    width, height, pixels = load(path)
    x0, y0, x1, y1 = clip(rect, width, height)
    blue = {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
            if pixels[3 * (y * width + x):3 * (y * width + x) + 3] == BLUE}
    # A marker is found from its top-left corner: a blue pixel with neither left nor upper neighbour blue.
    for x, y in sorted(blue, key=lambda p: (p[1], p[0])):
        if (x - 1, y) in blue or (x, y - 1) in blue:
            continue
        if all((x + dx, y + dy) in blue for dy in range(MARKER_SIZE) for dx in range(MARKER_SIZE)):
            print(x + MARKER_SIZE // 2, y + MARKER_SIZE // 2)


def changed(path_a, path_b, rect):
    width, height, a = load(path_a)
    width_b, height_b, b = load(path_b)
    if (width, height) != (width_b, height_b):
        sys.exit("the screenshots differ in size")
    x0, y0, x1, y1 = clip(rect, width, height)
    count = 0
    for y in range(y0, y1 + 1):
        row = 3 * y * width
        for x in range(x0, x1 + 1):
            if a[row + 3 * x:row + 3 * x + 3] != b[row + 3 * x:row + 3 * x + 3]:
                count += 1
    print(count)


def main(argv):
    if len(argv) == 7 and argv[1] == "markers":
        markers(argv[2], tuple(map(int, argv[3:7])))
    elif len(argv) == 8 and argv[1] == "changed":
        changed(argv[2], argv[3], tuple(map(int, argv[4:8])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
