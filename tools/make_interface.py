#!/usr/bin/env python3
"""Draws the project's own interface pictures into data/Interface/:

  Cursors/-<name>/      the nineteen mouse cursors the game loads at start-up,
                        one 24 x 24 frame each (arrows, an I-beam, resize and
                        page arrows), with their "Properties.txt"; the pointer
                        keeps its hot spot at its tip, the others at their centre
  Menu Background.tga   the 640 x 480 picture behind the menus: a dark blue
                        gradient under a faint grid
  Window Texture.tga    the 32 x 32 tile of window faces, a brushed slate
                        blue; "Inactive Window Texture.tga" the same in grey
  Window Title Tile.tga the 8 x 16 tile of active title bars, a vertical
                        gradient; "Inactive Window Title Tile.tga" in grey

Sprites are 32-bit run-length TGAs blended over black, smoothed by 4 x 4
supersampling, as tools/make_sprites.py draws them.

Usage: tools/make_interface.py [data folder]   (default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
import make_sprites
import tga_writer

SIZE = 24
WHITE = (240, 240, 240)
BLACK = (16, 16, 16)
YELLOW = (250, 210, 60)
GREEN = (90, 220, 110)


def render(shapes):
    """shapes: list of (inside(x, y) -> bool, (r, g, b)); later shapes cover earlier ones."""
    return make_sprites.render(shapes, SIZE, SIZE)


# The sprite tool's shapes, so both tools draw edges alike.
polygon = make_sprites.polygon
box = make_sprites.box


def turned(points, angle, cx=12.0, cy=12.0):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def double_arrow(angle, width=2.5):
    """A two-headed arrow across the centre at the angle (0 = left-right)."""
    shape = [(2, 12), (7, 6), (7, 12 - width), (17, 12 - width), (17, 6), (22, 12), (17, 18), (17, 12 + width),
             (7, 12 + width), (7, 18)]
    return turned(shape, angle)


def outlined(points, fill, edge=BLACK, grow=1.2):
    """The shape in its colour over a slightly larger dark copy, so it shows on any ground."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    scale = 1 + grow / 10
    bigger = [(cx + (x - cx) * scale, cy + (y - cy) * scale) for x, y in points]
    return [(polygon(bigger), edge), (polygon(points), fill)]


def pointer():
    return outlined([(1, 1), (1, 19), (6, 14), (10, 22), (13, 21), (9, 13), (16, 13)], WHITE)


def text_cursor():
    return [(box(7, 2, 17, 5), BLACK), (box(10, 3, 14, 21), BLACK), (box(7, 19, 17, 22), BLACK),
            (box(8, 3, 16, 4), WHITE), (box(11, 4, 13, 20), WHITE), (box(8, 20, 16, 21), WHITE)]


def move(colour, axes):
    shapes = []
    for angle in axes:
        shapes += outlined(double_arrow(angle), colour)
    return shapes


def set_axes(axes):
    return move(YELLOW, axes) + [(box(10, 10, 14, 14), BLACK)]


def page(angle):
    return outlined(turned([(12, 3), (21, 16), (3, 16)], angle), WHITE)


CURSORS = [
    ("Pointer", pointer, False),
    ("Text Cursor", text_cursor, True),
    ("Moving Cursor", lambda: move(GREEN, (0, math.pi / 2)), True),
    ("Can Move Cursor", lambda: move(WHITE, (0, math.pi / 2)), True),
    ("Moving X Cursor", lambda: move(GREEN, (0,)), True),
    ("Can Move X Cursor", lambda: move(WHITE, (0,)), True),
    ("Moving Y Cursor", lambda: move(GREEN, (math.pi / 2,)), True),
    ("Can Move Y Cursor", lambda: move(WHITE, (math.pi / 2,)), True),
    ("Set X Cursor", lambda: set_axes((0,)), True),
    ("Set Y Cursor", lambda: set_axes((math.pi / 2,)), True),
    ("Set XY Cursor", lambda: set_axes((0, math.pi / 2)), True),
    ("Can Resize Cursor", lambda: move(WHITE, (math.pi / 4,)), True),
    ("Can Resize Other Cursor", lambda: move(WHITE, (-math.pi / 4,)), True),
    ("Resizing Cursor", lambda: move(GREEN, (math.pi / 4,)), True),
    ("Resizing Other Cursor", lambda: move(GREEN, (-math.pi / 4,)), True),
    ("Page Up Cursor", lambda: page(0), True),
    ("Page Down Cursor", lambda: page(math.pi), True),
    ("Page Left Cursor", lambda: page(-math.pi / 2), True),
    ("Page Right Cursor", lambda: page(math.pi / 2), True),
]


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def cursors(data):
    for name, draw, centred in CURSORS:
        folder = os.path.join(data, "Interface", "Cursors", "-" + name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "000.tga"), "wb") as f:
            f.write(tga_writer.rle_tga(SIZE, SIZE, 32, 0x28, render(draw())))
        write_text(os.path.join(folder, "Properties.txt"),
                   ["CSequence", "{", "\tFrames Per Second=1", "\tCenter Hot Spot=%d" % int(centred), "}"])


def menu_background(data):
    width, height = 640, 480
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            level = 20 + 50 * y // height
            if x % 40 == 0 or y % 40 == 0:
                level += 18
            row.append((level + 30, level // 2 + 10, level // 3))
        rows.append(row)
    with open(os.path.join(data, "Interface", "Menu Background.tga"), "wb") as f:
        f.write(tga_writer.rle_tga(width, height, 24, 0x20, rows))


def brushed(base, size=32):
    """A tile of the colour (b, g, r) with faint horizontal streaks that repeat seamlessly."""
    rows = []
    for y in range(size):
        streak = (y * 7 + (y // 4) * 3) % 9 - 4
        rows.append([tuple(max(0, min(255, c + streak + (x * 5 + y * 3) % 3 - 1)) for c in base)
                     for x in range(size)])
    return rows


def gradient(top, bottom, width=8, height=16):
    rows = []
    for y in range(height):
        colour = tuple(t + (b - t) * y // (height - 1) for t, b in zip(top, bottom))
        rows.append([colour] * width)
    return rows


def window_textures(data):
    pictures = {
        "Window Texture": brushed((96, 64, 40)),
        "Inactive Window Texture": brushed((64, 64, 64)),
        "Window Title Tile": gradient((200, 120, 60), (90, 50, 20)),
        "Inactive Window Title Tile": gradient((130, 130, 130), (60, 60, 60)),
    }
    for name, rows in pictures.items():
        with open(os.path.join(data, "Interface", name + ".tga"), "wb") as f:
            f.write(tga_writer.rle_tga(len(rows[0]), len(rows), 24, 0x20, rows))


def main():
    data = data_folder()
    cursors(data)
    menu_background(data)
    window_textures(data)


if __name__ == "__main__":
    main()
