#!/usr/bin/env python3
"""Draws the contact sheet of the built-in button icons from their pixel texts.

  scripts/icon_sheet.py [ICON_FOLDER] [OUTPUT_PNG]

Defaults: controls/icons and docs/button_icons.png. Each icon is shown four times enlarged in a row of
five, on a light background, under its number; a checkerboard behind it shows its transparent pixels.
"""
import os
import struct
import sys
import zlib

SCALE = 4
SIDE = 32
COLUMNS = 5
CELL_W = SIDE * SCALE + 24
CELL_H = SIDE * SCALE + 40
BACKGROUND = (236, 236, 232)
CHECKS = ((255, 255, 255), (214, 214, 214))
INK = (60, 60, 60)

# Digits 3 x 5, one string of rows each.
DIGITS = {
    '0': '111101101101111', '1': '010110010010111', '2': '111001111100111', '3': '111001111001111',
    '4': '101101111001001', '5': '111100111001111', '6': '111100111101111', '7': '111001001001001',
    '8': '111101111101111', '9': '111101111001111',
}


def read_icon(path):
    """Returns 32 rows of 32 colours (None for transparent), as the run-time reads the pixel text."""
    legend, rows = {}, []
    with open(path, encoding='ascii') as text:
        for line in text.read().splitlines():
            if not line or line.startswith('#'):
                continue
            if len(line) > 1 and line[1] == ' ':
                word = line.split()[1]
                legend[line[0]] = None if word == 'transparent' else tuple(int(word[i:i + 2], 16) for i in (1, 3, 5))
            else:
                rows.append([legend[c] for c in line])
    if len(rows) != SIDE or any(len(r) != SIDE for r in rows):
        sys.exit(f'{path}: not 32 x 32')
    return rows


def write_png(path, width, height, pixels):
    raw = b''.join(b'\0' + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


def main(argv):
    folder = argv[1] if len(argv) > 1 else 'controls/icons'
    output = argv[2] if len(argv) > 2 else 'docs/button_icons.png'
    names = sorted(n for n in os.listdir(folder) if n.endswith('.txt'))
    rows_of_cells = (len(names) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, rows_of_cells * CELL_H
    pixels = [BACKGROUND] * (width * height)

    def put(x, y, colour):
        pixels[y * width + x] = colour

    for i, name in enumerate(names):
        icon = read_icon(os.path.join(folder, name))
        left = (i % COLUMNS) * CELL_W + 12
        top = (i // COLUMNS) * CELL_H + 28
        for y in range(SIDE * SCALE):
            for x in range(SIDE * SCALE):
                colour = icon[y // SCALE][x // SCALE]
                put(left + x, top + y, colour or CHECKS[((x // 8) + (y // 8)) % 2])
        for d, digit in enumerate(str(int(name[:2]))):
            for k, bit in enumerate(DIGITS[digit]):
                if bit == '1':
                    for dy in range(3):
                        for dx in range(3):
                            put(left + d * 14 + (k % 3) * 3 + dx, top - 22 + (k // 3) * 3 + dy, INK)
    write_png(output, width, height, pixels)


if __name__ == '__main__':
    main(sys.argv)
