#!/usr/bin/env python3
"""Draws the key configuration screen's pictures into data/, as the
interface frame table finds them (Interface/Frames/Key Config/<name>.tga):

  Background      640 x 480: a dark green gradient with lighter frames
                  around the group column, the bindings panel, the mouse
                  page and the change list (the places make_menus.py gives)
  Mouse           60 x 90: a mouse seen from above, its two buttons and
                  wheel, on transparent black
  Exit Default    96 x 20 buttons
  Reset Default

Every run writes the same bytes. Usage: tools/make_key_config.py [data folder]
(default: data/ beside tools/)
"""

import os

from data_folder import data_folder
import tga_writer

WIDTH, HEIGHT = 640, 480
EDGE = (110, 170, 120)
# left, top, right, bottom of each framed area (see make_menus.py)
AREAS = [(14, 56, 176, 200), (176, 36, 636, 396), (2, 204, 176, 444), (176, 398, 482, 474)]


def pixel(colour, alpha=None):
    return (colour[2], colour[1], colour[0]) if alpha is None else (colour[2], colour[1], colour[0], alpha)


def gradient(width, height, top, bottom):
    rows = []
    for y in range(height):
        t = y / max(1, height - 1)
        rows.append([pixel(tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))] * width)
    return rows


def frame(rows, left, top, right, bottom, colour):
    for x in range(left, right):
        rows[top][x] = pixel(colour)
        rows[bottom - 1][x] = pixel(colour)
    for y in range(top, bottom):
        rows[y][left] = pixel(colour)
        rows[y][right - 1] = pixel(colour)


def background():
    rows = gradient(WIDTH, HEIGHT, (10, 40, 20), (0, 12, 4))
    for area in AREAS:
        frame(rows, *area, EDGE)
    return rows


def mouse():
    width, height = 60, 90
    body, button, line, wheel = (170, 175, 180), (205, 210, 215), (60, 60, 70), (90, 160, 220)
    cx, cy, rx, ry = (width - 1) / 2, (height - 1) / 2, width / 2 - 1, height / 2 - 1
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            inside = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
            if not inside:
                row.append((0, 0, 0, 0))
            elif 24 <= x <= 35 and 10 <= y <= 26:
                row.append(pixel(wheel, 255))
            elif y == 34 or (x in (29, 30) and y < 34):
                row.append(pixel(line, 255))
            else:
                row.append(pixel(button if y < 34 else body, 255))
        rows.append(row)
    return rows


def button():
    rows = gradient(96, 20, (30, 90, 50), (10, 50, 25))
    frame(rows, 0, 0, 96, 20, EDGE)
    return rows


def write(folder, name, rows, bits=24):
    path = os.path.join(folder, name + ".tga")
    os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as out:
        out.write(tga_writer.rle_tga(len(rows[0]), len(rows), bits, 0x20 if bits == 24 else 0x28, rows))


def main():
    data = data_folder()
    folder = os.path.join(data, "Interface", "Frames", "Key Config")
    write(folder, "Background", background())
    write(folder, "Mouse", mouse(), 32)
    write(folder, "Exit Default", button())
    write(folder, "Reset Default", button())


if __name__ == "__main__":
    main()
