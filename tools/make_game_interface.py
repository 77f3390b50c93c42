#!/usr/bin/env python3
"""Draws the pictures the game object loads at start-up into data/:

  Interface/Game Cursors/-<name>/   the game's own cursors, one 24 x 24 frame
                                    each with its "Properties.txt": the eight
                                    screen-edge scroll arrows ("Move Left" ...
                                    "Move Down Right") and "Vision Cursor"
  Interface/Loading.tga             the 640 x 480 picture shown while the game
                                    loads: a dark frame with a bar at the foot
  Sequences/Interface/-Loading Spinner/  a ring of dots turning, 8 frames
  Sequences/-Pause Indicator/       two bars that brighten and dim, 4 frames
  Levels/Minimaps/<map>.tga         a 64 x 64 minimap picture for each map
                                    file (".qop") below Levels
  Interface/Frames/Info Bar/        the info bar's pictures: "Background" (a
                                    400 x 110 panel), "Minimap Background"
                                    (84 x 84), and the open button's "Open
                                    Button Default", " Hover" and " Press" (a
                                    40 x 14 tab with an arrow)
  Interface/Frames/Info Bar/<item>/ the buttons the item panels add to the
                                    bar (INFO_BUTTON_SIZE plates their
                                    captions are written on): "Pulvar/OK" and
                                    "Pulvar/Active" (the energy weapon's
                                    setting and overload, off and on),
                                    "Charged/Off" and "Charged/On" (a charged
                                    item's switch), "Grenade/Kill" and
                                    "Grenade/Stun", and " Default", " Hover",
                                    " Press", " Disable" of "Remote Mine/
                                    Detonate" and "Psyche Displacement/Psyche"
  Models/Interface/<marker>/        the markers play shows for selections and
                                    orders, each a model of 32 x 32 frames
                                    drawn on the ground: "Selection" (a green
                                    ring), "Selection Weapon" (an amber ring
                                    with a sight), "Remote Player Selection"
                                    (the other player's blue ring), "Ground
                                    Position" (a cross whose footprint circles
                                    it at the pace asked: "Idle", "Walk",
                                    "Run", "Crouch") and "Bad Position Marker"
                                    (a red cross, "Idle")

Run after the maps are made (scripts/make-data runs it last but one), since
the minimap pictures follow the maps found. Every run writes the same bytes.

Usage: tools/make_game_interface.py [data folder]   (default: data/ beside tools/)
"""

import math
import os
import zlib

from data_folder import data_folder
import sprite_shapes as make_sprites
import tga_writer

CURSOR = 24
WHITE = (240, 240, 240)
BLACK = (16, 16, 16)
YELLOW = (250, 210, 60)
CYAN = (80, 220, 230)

# Name and direction (dx, dy) of each screen-edge scroll cursor.
SCROLL_CURSORS = [
    ("Move Left", (-1, 0)),
    ("Move Right", (1, 0)),
    ("Move Up", (0, -1)),
    ("Move Down", (0, 1)),
    ("Move Up Left", (-1, -1)),
    ("Move Up Right", (1, -1)),
    ("Move Down Left", (-1, 1)),
    ("Move Down Right", (1, 1)),
]


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def write_sequence(folder, frames, fps):
    os.makedirs(folder, exist_ok=True)
    for i, rows in enumerate(frames):
        with open(os.path.join(folder, "%03d.tga" % i), "wb") as f:
            f.write(tga_writer.rle_tga(len(rows[0]), len(rows), 32, 0x28, rows))
    write_text(os.path.join(folder, "Properties.txt"),
               ["CSequence", "{", "\tFrames Per Second=%d" % fps, "\tCenter Hot Spot=1", "}"])


def scroll_arrow(dx, dy):
    angle = math.atan2(dy, dx)
    c = CURSOR / 2
    outline = make_sprites.arrow(c, c, angle, 22)
    inner = make_sprites.arrow(c, c, angle, 18)
    return make_sprites.render([(outline, BLACK), (inner, YELLOW)], CURSOR, CURSOR)


def vision_cursor():
    c = CURSOR / 2
    eye = make_sprites.polygon([(1, c), (6, 6), (c, 4), (18, 6), (23, c), (18, 18), (c, 20), (6, 18)])
    return make_sprites.render([(eye, BLACK), (make_sprites.circle(c, c, 6.5), WHITE),
                                (make_sprites.circle(c, c, 3.5), CYAN)], CURSOR, CURSOR)


def game_cursors(data):
    root = os.path.join(data, "Interface", "Game Cursors")
    for name, (dx, dy) in SCROLL_CURSORS:
        write_sequence(os.path.join(root, "-" + name), [scroll_arrow(dx, dy)], 1)
    write_sequence(os.path.join(root, "-Vision Cursor"), [vision_cursor()], 1)


def loading_frame(data):
    width, height = 640, 480
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            level = 12 + 24 * y // height
            border = x < 8 or y < 8 or x >= width - 8 or y >= height - 8
            bar = 340 <= y < 372 and 120 <= x < 520
            if border:
                row.append((90, 70, 40))
            elif bar:
                row.append((60 + (x - 120) // 4, 50, 30))
            else:
                row.append((level * 2, level, level // 2))
        rows.append(row)
    os.makedirs(os.path.join(data, "Interface"), exist_ok=True)
    with open(os.path.join(data, "Interface", "Loading.tga"), "wb") as f:
        f.write(tga_writer.rle_tga(width, height, 24, 0x20, rows))


def loading_spinner(data):
    frames = []
    for i in range(8):
        shapes = []
        for dot in range(8):
            angle = 2 * math.pi * dot / 8
            level = 80 + 175 * ((dot - i) % 8) // 7
            shapes.append((make_sprites.circle(16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle), 3),
                           (level, level, level // 2)))
        frames.append(make_sprites.render(shapes, 32, 32))
    write_sequence(os.path.join(data, "Sequences", "Interface", "-Loading Spinner"), frames, 8)


def pause_indicator(data):
    frames = []
    for i in range(4):
        level = 150 + 35 * i
        frames.append(make_sprites.render([(make_sprites.box(6, 4, 13, 28), (level, level, 60)),
                                           (make_sprites.box(19, 4, 26, 28), (level, level, 60))], 32, 32))
    write_sequence(os.path.join(data, "Sequences", "-Pause Indicator"), frames, 4)


def map_files(data):
    levels = os.path.join(data, "Levels")
    found = []
    for folder, _, files in os.walk(levels):
        for name in files:
            if name.lower().endswith(".qop"):
                found.append(os.path.relpath(os.path.join(folder, name), levels))
    return sorted(found, key=lambda path: (path.lower(), path))


def minimap(path):
    # A ground colour and a few blocks placed from the name, so each map's
    # picture differs and every run draws the same one.
    seed = zlib.crc32(path.encode("utf-8"))
    shapes = [(make_sprites.box(0, 0, 64, 64), (30 + seed % 40, 60 + (seed >> 8) % 50, 30))]
    for i in range(5):
        bits = (seed >> (i * 5)) & 0xFFFF
        x, y = bits % 48, (bits >> 6) % 48
        shapes.append((make_sprites.box(x, y, x + 8 + i * 2, y + 6 + i), (120, 110, 90)))
    return make_sprites.render(shapes, 64, 64)


def minimap_frames(data):
    root = os.path.join(data, "Levels", "Minimaps")
    for path in map_files(data):
        name = os.path.splitext(os.path.basename(path))[0]
        rows = [[pixel[:3] for pixel in row] for row in minimap(path)]
        os.makedirs(root, exist_ok=True)
        with open(os.path.join(root, name + ".tga"), "wb") as f:
            f.write(tga_writer.rle_tga(64, 64, 24, 0x20, rows))


INFO_BAR_WIDTH, INFO_BAR_HEIGHT = 400, 110
MINIMAP_FRAME = 84


def write_picture(path, rows, bits=24):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(tga_writer.rle_tga(len(rows[0]), len(rows), bits, 0x20 if bits == 24 else 0x28, rows))


def info_bar_background():
    rows = []
    for y in range(INFO_BAR_HEIGHT):
        row = []
        for x in range(INFO_BAR_WIDTH):
            edge = x < 3 or y < 3 or x >= INFO_BAR_WIDTH - 3 or y >= INFO_BAR_HEIGHT - 3
            level = 40 + 30 * y // INFO_BAR_HEIGHT
            red, green, blue = (70, 90, 120) if edge else (level // 2, level * 2 // 3, level)
            row.append((blue, green, red))
        rows.append(row)
    return rows


def minimap_background():
    rows = []
    for y in range(MINIMAP_FRAME):
        row = []
        for x in range(MINIMAP_FRAME):
            rim = min(x, y, MINIMAP_FRAME - 1 - x, MINIMAP_FRAME - 1 - y)
            red, green, blue = (90, 110, 140) if rim < 4 else (8, 12, 20)
            row.append((blue, green, red))
        rows.append(row)
    return rows


def open_button(fill, arrow):
    # A tab with rounded top corners and an upward arrow, on transparent black.
    shapes = [(make_sprites.box(2, 0, 38, 14), fill), (make_sprites.box(0, 2, 40, 14), fill),
              (make_sprites.polygon([(14, 10), (20, 3), (26, 10)]), arrow)]
    return make_sprites.render(shapes, 40, 14)


def info_bar_pictures(data):
    # Named in the interface frame table, which the info bar takes them from.
    root = os.path.join(data, "Interface", "Frames", "Info Bar")
    write_picture(os.path.join(root, "Background.tga"), info_bar_background())
    write_picture(os.path.join(root, "Minimap Background.tga"), minimap_background())
    for state, fill, arrow in (("Default", (60, 80, 110), (200, 210, 230)), ("Hover", (80, 105, 140), WHITE),
                               ("Press", (40, 55, 80), YELLOW)):
        write_picture(os.path.join(root, "Open Button %s.tga" % state), open_button(fill, arrow), 32)


# The item panels' buttons: a plate of this size with a rim, the caption
# written on it by the panel.
INFO_BUTTON_SIZE = (88, 20)
# Plate and rim colours by the state a button shows.
INFO_BUTTON_LOOKS = {"Off": ((40, 58, 84), (90, 110, 140)), "On": ((150, 100, 20), YELLOW),
                     "Default": ((40, 58, 84), (90, 110, 140)), "Hover": ((58, 82, 116), WHITE),
                     "Press": ((28, 40, 60), YELLOW), "Disable": ((36, 36, 40), (70, 70, 74)),
                     "Danger": ((120, 30, 24), (230, 90, 70))}


def info_button(look):
    fill, rim = INFO_BUTTON_LOOKS[look]
    width, height = INFO_BUTTON_SIZE
    light = tuple(min(255, c + 40) for c in fill)
    shapes = [(make_sprites.box(1, 0, width - 1, height), rim), (make_sprites.box(0, 1, width, height - 1), rim),
              (make_sprites.box(2, 2, width - 2, height - 2), fill), (make_sprites.box(3, 3, width - 3, 5), light)]
    return make_sprites.render(shapes, width, height)


def info_bar_buttons(data):
    """The pictures of the buttons the item panels put on the info bar: two
    for a button of two states (off, on), four for a push button."""
    root = os.path.join(data, "Interface", "Frames", "Info Bar")
    two_states = {"Pulvar": (("OK", "Off"), ("Active", "On")), "Charged": (("Off", "Off"), ("On", "On")),
                  "Grenade": (("Kill", "Danger"), ("Stun", "On"))}
    for group, states in two_states.items():
        for name, look in states:
            write_picture(os.path.join(root, group, name + ".tga"), info_button(look), 32)
    for group, caption in (("Remote Mine", "Detonate"), ("Psyche Displacement", "Psyche")):
        for state in ("Default", "Hover", "Press", "Disable"):
            write_picture(os.path.join(root, group, "%s %s.tga" % (caption, state)), info_button(state), 32)


def marker_model(data, name, sequences):
    """A model of the interface markers: sequences maps a sequence name to
    (frames, frames per second); the first is the default. Auto-animated, so
    a marker plays without anyone stepping it."""
    folder = os.path.join(data, "Models", "Interface", name)
    for sequence, (frames, rate) in sequences.items():
        make_sprites.write_sequence(os.path.join(folder, "-" + sequence), frames, rate,
                                    ["Render On Ground=1", "Auto-Animate=1"])
    make_sprites.write_text(os.path.join(folder, "Properties.txt"),
                            ["CModel", "{", "\tPrintable Name=" + name,
                             "\tDefault Sequence=" + next(iter(sequences)), "}"])


def selection_ring(colour, extra=()):
    """A ring under a member that pulses between two widths, 4 frames."""
    frames = []
    for i in range(4):
        shade = tuple(min(255, c + 15 * (i % 2)) for c in colour)
        frames.append(make_sprites.render([(make_sprites.ring_ellipse(16, 16, 15, 8, 2 + i % 2), shade)]
                                          + list(extra), 32, 32))
    return frames


def ground_position(pace):
    """A cross on the ground whose footprint circles it at the pace asked."""
    frames, colour = {"Idle": (1, (230, 230, 80)), "Walk": (8, (90, 200, 250)), "Run": (8, (250, 120, 60)),
                      "Crouch": (8, (160, 120, 230))}[pace]
    cross = [(make_sprites.box(14, 9, 18, 23), (230, 230, 80)), (make_sprites.box(6, 14, 26, 18), (230, 230, 80))]
    result = []
    for f in range(frames):
        angle = 2 * math.pi * f / frames
        shapes = [(make_sprites.ring_ellipse(16, 16, 15, 8, 1.5), (60, 60, 60))] + cross
        if pace != "Idle":
            foot = make_sprites.circle(16 + 11 * math.cos(angle), 16 + 6 * math.sin(angle), 2.5)
            shapes.append((foot, colour))
        result.append(make_sprites.render(shapes, 32, 32))
    return result


def bad_position():
    """A red cross that blinks, 2 frames."""
    frames = []
    for level in (230, 140):
        red = (level, 40, 30)
        frames.append(make_sprites.render([
            (make_sprites.polygon([(7, 9), (9, 7), (25, 23), (23, 25)]), red),
            (make_sprites.polygon([(23, 7), (25, 9), (9, 25), (7, 23)]), red)], 32, 32))
    return frames


def interface_markers(data):
    # Looked up by these names when play starts; a missing one ends the game.
    sight = [(make_sprites.box(15, 4, 17, 10), (250, 170, 40)), (make_sprites.box(15, 22, 17, 28), (250, 170, 40))]
    marker_model(data, "Selection", {"Idle": (selection_ring((80, 200, 90)), 4)})
    marker_model(data, "Selection Weapon", {"Idle": (selection_ring((240, 160, 40), sight), 4)})
    marker_model(data, "Remote Player Selection", {"Idle": (selection_ring((70, 120, 240)), 4)})
    rates = {"Idle": 1, "Walk": 8, "Run": 16, "Crouch": 4}
    marker_model(data, "Ground Position", {pace: (ground_position(pace), rate) for pace, rate in rates.items()})
    marker_model(data, "Bad Position Marker", {"Idle": (bad_position(), 4)})


def main():
    data = data_folder()
    game_cursors(data)
    loading_frame(data)
    loading_spinner(data)
    pause_indicator(data)
    minimap_frames(data)
    info_bar_pictures(data)
    info_bar_buttons(data)
    interface_markers(data)


if __name__ == "__main__":
    main()
