#!/usr/bin/env python3
"""Draws the pictures of the in-game interface into data/ and gives the
layout that places them (make_menus.py writes it into the custom rules):

  Interface/Frames/Team Bar/       "Background" (the bar behind six members),
                                   "Member Background" (one member's slot),
                                   "Hover Background" and "Damage Background"
                                   (a light and a red glow over a slot),
                                   "Health Bar Background" and "Health Bar
                                   Foreground" (the empty and the full bar)
  Interface/Frames/Inventory/      "Background" (the strip's panel with room
                                   for the item name above four cells), "Item
                                   Frame", "Selected Icon Background" (an amber
                                   glow) and "More Indicator" (a corner mark)
  Interface/Frames/Button Box/     "Background"; the move-state pictures
                                   "Crouch Button", "Walk Button", "Run
                                   Button" and the "MultiMove Button" mark;
                                   "Vision Default", " Select", " Press";
                                   "Sound Default", " Press"; and " Default",
                                   " Hover", " Press" of "Select All",
                                   "Objectives Button", "Escape Button" and
                                   "Cancel Orders" (a plate its label is
                                   written on)
  Interface/Frames/Dialog Window/  "Background" of the line being spoken
  Interface/Frames/Chat/           "Input Background" and "Output Background"
  Interface/Frames/Pause Time Button/
                                   "Pause Time Default", " Hover", " Press"
                                   and " Disable": the mission clock's frame,
                                   clear where the time shows through and
                                   where the pause indicator is drawn
  Interface/Screens/               "<field> Icon" of each of the five fields,
                                   the badge the team bar shows beside a
                                   member's head (the interface graphics find
                                   "Interface/Team Bar/<field> Icon" by its
                                   file name)
  Sequences/-Static Overlay/       the noise shown over a member who is down,
                                   4 frames

The layout (HUD_LAYOUT, the custom rules' names and values) puts the team
bar down the left edge, the button box and the inventory bar under it, the
info bar (make_game_interface.py draws it) sliding up at the bottom right,
the mission clock at the top, the dialog window under it and the chat
windows in the middle of the 640
by 480 screen. Every run writes the same bytes.

Usage: tools/make_hud.py [data folder]   (default: data/ beside tools/)
"""

import os
import random

from data_folder import data_folder
import sprite_shapes as shapes
import tga_writer
from make_characters import FIELDS, FIELD_HUES

# Team bar: six slots of one member each, drawn from its top.
TEAM_SLOTS = 6
TEAM_WIDTH, MEMBER_HEIGHT = 96, 56
HEALTH_WIDTH, HEALTH_HEIGHT = 8, 40
CLASS_ICON = 16
GLOW_WIDTH, GLOW_HEIGHT = 92, 52
# Inventory bar: four cells of 36 pixels, 4 apart, under the item's name.
CELL, CELL_GAP, INVENTORY_CELLS = 36, 4, 4
STRIP_LEFT, STRIP_TOP = 6, 18
INVENTORY_WIDTH = STRIP_LEFT * 2 + CELL * INVENTORY_CELLS + CELL_GAP * (INVENTORY_CELLS - 1)
INVENTORY_HEIGHT = STRIP_TOP + CELL + 6
# Button box: six square buttons in a row over the wider cancel-orders plate.
BOX_BUTTON, BOX_GAP, BOX_MARGIN = 24, 4, 6
BOX_WIDTH = BOX_MARGIN * 2 + BOX_BUTTON * 6 + BOX_GAP * 5
BOX_HEIGHT = 56
CANCEL_WIDTH, CANCEL_HEIGHT = 96, 18
DIALOG_WIDTH, DIALOG_HEIGHT = 360, 64
CHAT_WIDTH, CHAT_INPUT_HEIGHT, CHAT_OUTPUT_HEIGHT = 400, 20, 96
# The mission clock: the time at its left, the pause indicator (32 pixels
# wide) in its right end; right of it, while the game is paused, the text
# "Pause Time Activated". The dialog window stands below it.
CLOCK_WIDTH, CLOCK_HEIGHT = 136, 26
PAUSE_INDICATOR_WIDTH = 32
PAUSE_TEXT_ROOM = 216
# The info bar's size and the minimap's, as make_game_interface.py draws them.
INFO_BAR_WIDTH, MINIMAP_FRAME, MINIMAP_PICTURE = 400, 84, 64
SCREEN_WIDTH, SCREEN_HEIGHT = 640, 480


def box_button_x(index):
    return BOX_MARGIN + index * (BOX_BUTTON + BOX_GAP)


def point(x, y):
    return "%d,%d" % (x, y)


TEAM_POS = (4, 4)
BUTTON_BOX_POS = (4, TEAM_POS[1] + TEAM_SLOTS * MEMBER_HEIGHT + 4)
INVENTORY_POS = (4, BUTTON_BOX_POS[1] + BOX_HEIGHT + 4)

# The custom rules' values, by the names the rules file uses, in the order
# the rules declare them.
HUD_LAYOUT = [
    ("Pause Pos", point(SCREEN_WIDTH - 4 - PAUSE_TEXT_ROOM, 4)),
    ("TimeOffset Pos", point(8, 4)),
    ("Chat Input Pos", point(200, 344)),
    ("Chat Field Input Offset", point(4, 2)),
    ("Chat Output Pos", point(200, 244)),
    # The info bar hangs below the screen's foot with its open button's tab
    # showing, and slides up to stand on it.
    ("Info Pos", point(SCREEN_WIDTH - INFO_BAR_WIDTH - 4, SCREEN_HEIGHT)),
    ("Info Renderer Pos", point(MINIMAP_FRAME + 20, 20)),
    ("Info Bar Visible", "16"),
    ("Info Open Pos", point(INFO_BAR_WIDTH // 2 - 20, 2)),
    ("Info MiniMap Pos", point(8, 18)),
    ("Info MiniMap Map Center Pos", point(MINIMAP_FRAME // 2, MINIMAP_FRAME // 2)),
    ("Team Pos", point(*TEAM_POS)),
    ("Team Icon Pos", point(0, 0)),
    ("Team Icon Offset", point(20, 22)),
    ("Team Hover Pos", point(TEAM_WIDTH // 2, MEMBER_HEIGHT // 2)),
    ("Team Icon Spacing", str(MEMBER_HEIGHT)),
    ("Team Field Offset", point(6, 42)),
    ("Team Health Offset", point(TEAM_WIDTH - HEALTH_WIDTH - 6, 8)),
    ("Team Class Offset", point(40, 6)),
    ("Button Box Pos", point(*BUTTON_BOX_POS)),
    ("Move State Button", point(box_button_x(0), 4)),
    ("Vision State Button", point(box_button_x(1), 4)),
    ("Sound State Button", point(box_button_x(2), 4)),
    ("Select All Button", point(box_button_x(3), 4)),
    ("Objectives Button", point(box_button_x(4), 4)),
    ("Options Button", point(box_button_x(5), 4)),
    ("CancelOrdersButton Pos", point(BOX_MARGIN, 4 + BOX_BUTTON + 6)),
    ("CancelOrdersButton Text Pos", point(0, 0)),
    ("CancelOrdersButton Text", "&Cancel Orders"),
    ("Inventory Pos", point(*INVENTORY_POS)),
    ("Inventory Icon Size", point(CELL, CELL)),
    ("Inventory Bar Offset", point(STRIP_LEFT, STRIP_TOP)),
    ("Inventory Title Pos", point(INVENTORY_WIDTH // 2, STRIP_TOP // 2)),
    ("Inventory Icon Spacing", str(CELL_GAP)),
    ("Dialog Pos", point((SCREEN_WIDTH - DIALOG_WIDTH) // 2, CLOCK_HEIGHT + 8)),
    ("Dialog Text Pos", point(40, 8)),
    ("Dialog Text Width", str(DIALOG_WIDTH - 48)),
    ("Dialog Icon Pos", point(8, 8)),
    ("Dialog Font", "Orvane Small"),
]

WHITE = (240, 240, 240)
STEEL = (70, 90, 120)
AMBER = (250, 190, 60)


def write_picture(path, rows, bits):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(tga_writer.rle_tga(len(rows[0]), len(rows), bits, 0x20 if bits == 24 else 0x28, rows))


def panel(width, height, rim=STEEL, rim_width=2, top=(20, 28, 40), bottom=(34, 46, 64)):
    """An opaque 24-bit panel: a vertical gradient inside a rim."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if min(x, y, width - 1 - x, height - 1 - y) < rim_width:
                red, green, blue = rim
            else:
                red, green, blue = (top[c] + (bottom[c] - top[c]) * y // max(1, height - 1) for c in range(3))
            row.append((blue, green, red))
        rows.append(row)
    return rows


def glow(width, height, colour, rim_alpha, fill_alpha, rim_width=2):
    """A 32-bit translucent rectangle, stronger on its rim; the colour is
    blended over black as the interface's pictures keep it."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            alpha = rim_alpha if min(x, y, width - 1 - x, height - 1 - y) < rim_width else fill_alpha
            red, green, blue = (c * alpha // 255 for c in colour)
            row.append((blue, green, red, alpha))
        rows.append(row)
    return rows


def bar(width, height, top, bottom):
    rows = []
    for y in range(height):
        red, green, blue = (top[c] + (bottom[c] - top[c]) * y // max(1, height - 1) for c in range(3))
        edge = (red // 2, green // 2, blue // 2)
        rows.append([(edge[2], edge[1], edge[0]) if x in (0, width - 1) else (blue, green, red) for x in range(width)])
    return rows


def team_bar(root):
    folder = os.path.join(root, "Team Bar")
    write_picture(os.path.join(folder, "Background.tga"),
                  panel(TEAM_WIDTH, MEMBER_HEIGHT * TEAM_SLOTS, rim=(40, 52, 70), rim_width=1), 24)
    # The slot's rim only: the bar's own gradient shows through its middle.
    write_picture(os.path.join(folder, "Member Background.tga"),
                  glow(TEAM_WIDTH, MEMBER_HEIGHT, STEEL, 255, 0), 32)
    write_picture(os.path.join(folder, "Hover Background.tga"), glow(GLOW_WIDTH, GLOW_HEIGHT, WHITE, 160, 40), 32)
    write_picture(os.path.join(folder, "Damage Background.tga"),
                  glow(GLOW_WIDTH, GLOW_HEIGHT, (230, 40, 30), 220, 70), 32)
    write_picture(os.path.join(folder, "Health Bar Background.tga"),
                  bar(HEALTH_WIDTH, HEALTH_HEIGHT, (50, 16, 16), (30, 10, 10)), 24)
    write_picture(os.path.join(folder, "Health Bar Foreground.tga"),
                  bar(HEALTH_WIDTH, HEALTH_HEIGHT, (110, 230, 90), (40, 150, 40)), 24)


# Each field's mark on its badge, in a 16-pixel square.
FIELD_MARKS = {
    "Command": lambda: [shapes.polygon([(4, 10), (8, 5), (12, 10), (10.5, 11.5), (8, 8.5), (5.5, 11.5)])],
    "Engineering": lambda: [shapes.ring(8, 8, 4.5, 2)] + [shapes.box(7, y, 9, y + 3) for y in (2, 11)] +
                           [shapes.box(x, 7, x + 3, 9) for x in (2, 11)],
    "Medical": lambda: [shapes.box(6.5, 3.5, 9.5, 12.5), shapes.box(3.5, 6.5, 12.5, 9.5)],
    "Science": lambda: [shapes.ring_ellipse(8, 8, 5.5, 2.5, 1.2), shapes.circle(8, 8, 1.6)],
    "Security": lambda: [shapes.polygon([(4.5, 4), (11.5, 4), (11.5, 8), (8, 12.5), (4.5, 8)])],
}


def class_icon(field):
    """A round badge in the field's hue with a lighter rim and the field's
    white mark."""
    hue = FIELD_HUES[field]
    rim = tuple(min(255, c + 90) for c in hue)
    centre = CLASS_ICON / 2
    badge = [(shapes.circle(centre, centre, centre), rim), (shapes.circle(centre, centre, centre - 1.5), hue)]
    return shapes.render(badge + [(mark, WHITE) for mark in FIELD_MARKS[field]()], CLASS_ICON, CLASS_ICON)


def class_icons(interface):
    folder = os.path.join(interface, "Screens")
    for field in FIELDS:
        write_picture(os.path.join(folder, field + " Icon.tga"), class_icon(field), 32)


def more_indicator():
    # A small triangle in the cell's top right corner: more items of the kind.
    mark = shapes.polygon([(CELL - 11, 3), (CELL - 3, 3), (CELL - 3, 11)])
    return shapes.render([(mark, AMBER)], CELL, CELL)


def inventory(root):
    folder = os.path.join(root, "Inventory")
    write_picture(os.path.join(folder, "Background.tga"), panel(INVENTORY_WIDTH, INVENTORY_HEIGHT), 24)
    write_picture(os.path.join(folder, "Item Frame.tga"), glow(CELL, CELL, STEEL, 255, 0), 32)
    write_picture(os.path.join(folder, "Selected Icon Background.tga"),
                  glow(CELL - 4, CELL - 4, AMBER, 200, 90), 32)
    write_picture(os.path.join(folder, "More Indicator.tga"), more_indicator(), 32)


def plate(width, height, fill):
    """A button's face: a rounded plate with a lighter top edge."""
    light = tuple(min(255, c + 50) for c in fill)
    body = [(shapes.box(1, 0, width - 1, height), fill), (shapes.box(0, 1, width, height - 1), fill),
            (shapes.box(2, 1, width - 2, 3), light)]
    return body


def figure(lean, height):
    """A person standing at the lean asked (0 upright), as tall as asked, on a
    24-pixel button."""
    foot = 21
    head_y = foot - height
    return [(shapes.circle(12 + lean, head_y + 2.5, 2.5), WHITE),
            (shapes.polygon([(10 + lean, head_y + 5), (14 + lean, head_y + 5), (14, foot - 5), (10, foot - 5)]),
             WHITE),
            (shapes.polygon([(10, foot - 5), (12, foot - 5), (9 - lean // 2, foot), (7 - lean // 2, foot)]), WHITE),
            (shapes.polygon([(12, foot - 5), (14, foot - 5), (17 + lean // 2, foot), (15 + lean // 2, foot)]),
             WHITE)]


def eye(colour):
    outline = shapes.polygon([(3, 12), (8, 7), (12, 6), (16, 7), (21, 12), (16, 17), (12, 18), (8, 17)])
    return [(outline, WHITE), (shapes.circle(12, 12, 4), colour), (shapes.circle(12, 12, 1.8), (10, 10, 10))]


def speaker(waves):
    body = [(shapes.box(5, 9, 9, 15), WHITE), (shapes.polygon([(9, 9), (14, 5), (14, 19), (9, 15)]), WHITE)]
    if waves:
        body += [(shapes.ring(14, 12, 5, 3.8), AMBER), (shapes.ring(14, 12, 8.5, 7.3), AMBER)]
    return body


def team_mark():
    return [(shapes.circle(x, 9, 2.3), WHITE) for x in (6, 12, 18)] + \
        [(shapes.box(x - 2, 12, x + 2, 19), WHITE) for x in (6, 12, 18)]


def list_mark():
    marks = []
    for row in range(3):
        y = 6 + row * 5
        marks += [(shapes.box(5, y, 8, y + 3), AMBER), (shapes.box(10, y + 1, 19, y + 2), WHITE)]
    return marks


def menu_mark():
    return [(shapes.box(6, y, 18, y + 2), WHITE) for y in (7, 11, 15)]


# Plate colours of a button's states.
STATE_FILLS = {"Default": (40, 58, 84), "Hover": (58, 82, 116), "Press": (28, 40, 60), "Select": (84, 70, 30)}


def square_button(marks, fill):
    return shapes.render(plate(BOX_BUTTON, BOX_BUTTON, fill) + marks, BOX_BUTTON, BOX_BUTTON)


def button_box(root):
    folder = os.path.join(root, "Button Box")
    write_picture(os.path.join(folder, "Background.tga"), panel(BOX_WIDTH, BOX_HEIGHT), 24)
    fill = STATE_FILLS["Default"]
    for name, lean, height in (("Crouch Button", 0, 13), ("Walk Button", 0, 18), ("Run Button", 4, 18)):
        write_picture(os.path.join(folder, name + ".tga"), square_button(figure(lean, height), fill), 32)
    plus = [(shapes.box(16, 2, 22, 4), AMBER), (shapes.box(18, 0, 20, 6), AMBER)]
    write_picture(os.path.join(folder, "MultiMove Button.tga"), shapes.render(plus, BOX_BUTTON, BOX_BUTTON), 32)
    for state, colour in (("Default", (120, 130, 140)), ("Select", AMBER), ("Press", (90, 220, 230))):
        write_picture(os.path.join(folder, "Vision %s.tga" % state), square_button(eye(colour), STATE_FILLS[state]),
                      32)
    for state, waves in (("Default", False), ("Press", True)):
        write_picture(os.path.join(folder, "Sound %s.tga" % state), square_button(speaker(waves), STATE_FILLS[state]),
                      32)
    for caption, marks in (("Select All", team_mark()), ("Objectives Button", list_mark()),
                           ("Escape Button", menu_mark())):
        for state in ("Default", "Hover", "Press"):
            write_picture(os.path.join(folder, "%s %s.tga" % (caption, state)),
                          square_button(marks, STATE_FILLS[state]), 32)
    for state in ("Default", "Hover", "Press"):
        write_picture(os.path.join(folder, "Cancel Orders %s.tga" % state),
                      shapes.render(plate(CANCEL_WIDTH, CANCEL_HEIGHT, STATE_FILLS[state]), CANCEL_WIDTH,
                                    CANCEL_HEIGHT), 32)


def text_windows(root):
    write_picture(os.path.join(root, "Dialog Window", "Background.tga"), panel(DIALOG_WIDTH, DIALOG_HEIGHT), 24)
    write_picture(os.path.join(root, "Chat", "Input Background.tga"),
                  panel(CHAT_WIDTH, CHAT_INPUT_HEIGHT, rim_width=1, top=(10, 14, 20), bottom=(10, 14, 20)), 24)
    # The received lines stand over the map on a faint shade.
    write_picture(os.path.join(root, "Chat", "Output Background.tga"),
                  glow(CHAT_WIDTH, CHAT_OUTPUT_HEIGHT, (10, 14, 24), 96, 64, rim_width=1), 32)


def clock_frame(rim, fill_alpha):
    """The clock's frame: a rim and a fill clear enough for the time drawn
    under it, a divider before the pause indicator's end."""
    rows = glow(CLOCK_WIDTH, CLOCK_HEIGHT, rim, 255, fill_alpha)
    divider = CLOCK_WIDTH - PAUSE_INDICATOR_WIDTH - 2
    for y in range(4, CLOCK_HEIGHT - 4):
        rows[y][divider] = (rim[2], rim[1], rim[0], 255)
    return rows


def pause_time_button(root):
    folder = os.path.join(root, "Pause Time Button")
    for state, rim, fill_alpha in (("Default", STEEL, 0), ("Hover", AMBER, 0), ("Press", AMBER, 48),
                                   ("Disable", (60, 60, 60), 0)):
        write_picture(os.path.join(folder, "Pause Time %s.tga" % state), clock_frame(rim, fill_alpha), 32)


def static_overlay(data):
    # Grey noise over the head icon of a member who is down: four frames of a
    # fixed seed, so every run writes the same bytes.
    folder = os.path.join(data, "Sequences", "-Static Overlay")
    noise = random.Random(7)
    size = 24
    for i in range(4):
        rows = []
        for _ in range(size):
            row = []
            for _ in range(size):
                level = noise.randrange(40, 230)
                row.append((level, level, level, 255))
            rows.append(row)
        shapes.write(folder, "%03d.tga" % i, rows)
    shapes.write_text(os.path.join(folder, "Properties.txt"),
                      ["CSequence", "{", "\tFrames Per Second=12", "\tCenter Hot Spot=1", "}"])


def main():
    data = data_folder()
    root = os.path.join(data, "Interface", "Frames")
    team_bar(root)
    class_icons(os.path.join(data, "Interface"))
    inventory(root)
    button_box(root)
    text_windows(root)
    pause_time_button(root)
    static_overlay(data)


if __name__ == "__main__":
    main()
