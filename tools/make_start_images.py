#!/usr/bin/env python3
"""Draws the project's own start-up images into data/:

  Palettes/GamePalette.bmp  the game palette: 256 x 256 pixels, 8 bits, entry i
                            as a 16 x 16 swatch at column i % 16, row i // 16;
                            0 black, 1..216 a 6 x 6 x 6 colour cube, 217..254 a
                            grey ramp, 255 white.
  Interface/Intro.bmp       the picture shown in place of the first intro movie:
                            320 x 240, 24 bits (stretched over the screen), a dark blue gradient with a
                            band of light across the middle.

Usage: tools/make_start_images.py [data folder]   (default: data/ beside tools/)
"""

import os
import struct

from data_folder import data_folder


def palette():
    colours = [(0, 0, 0)]
    for r in range(6):
        for g in range(6):
            for b in range(6):
                colours.append((r * 51, g * 51, b * 51))
    greys = 254 - len(colours) + 1
    for i in range(greys):
        v = 8 + (i * 240) // max(greys - 1, 1)
        colours.append((v, v, v))
    colours.append((255, 255, 255))
    assert len(colours) == 256
    return colours


def bmp(width, height, bits, rows, colours):
    """rows: bottom row first, each bytes of the row's pixels (unpadded)."""
    row_size = (width * bits // 8 + 3) & ~3
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    offset = 14 + 40 + len(table)
    pixels = b"".join(row + b"\0" * (row_size - len(row)) for row in rows)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + table + pixels


def palette_image():
    rows = []
    for y in range(255, -1, -1):
        rows.append(bytes(((y // 16) * 16 + x // 16) for x in range(256)))
    return bmp(256, 256, 8, rows, palette())


def intro_image():
    width, height = 320, 240
    rows = []
    for y in range(height - 1, -1, -1):
        band = max(0, 60 - abs(y - height // 2)) * 3
        row = bytearray()
        for x in range(width):
            blue = min(255, 40 + y * 120 // height + band)
            green = min(255, 10 + x * 40 // width + band)
            red = min(255, 10 + band // 2)
            row += bytes((blue, green, red))
        rows.append(bytes(row))
    return bmp(width, height, 24, rows, [])


def main():
    root = data_folder()
    for name, content in (("Palettes/GamePalette.bmp", palette_image()), ("Interface/Intro.bmp", intro_image())):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content)
        print(path)


if __name__ == "__main__":
    main()
