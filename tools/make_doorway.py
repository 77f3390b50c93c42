#!/usr/bin/env python3
"""Writes the project's door and the map that shows it into data/:

  Models/Door/          a sliding door, 32 x 64 pixels with a 32 x 64 shape,
                        whose panel slides up into its lintel:
    -Closed/ -Open/     the panel down and the panel up, 1 frame each
    -Opening/ -Closing/ 4 frames at 8 per second each way
  Levels/Doorway.qop    640 x 480: the overlay walker "Trooper"
                        (tools/make_sprites.py) west of a block, and east of
                        the block a wall across the map whose one gap holds
                        the closed door with its door AI. Way-point areas
                        lead round the block and through the doorway, so
                        that walkers find their way to the east side once
                        the door is open.

The map is written with the text form and part writers of make_maps.py, so
it reads back byte for byte; the door's sprites are drawn with the shapes
of make_sprites.py.

Usage: tools/make_doorway.py [data folder]   (default: data/ beside tools/)
"""

import os

from data_folder import data_folder
from make_maps import AI_BASE_FIELDS, AnimatedEntity, Area, Map, Walker, rectangle, write_levels
from make_sprites import bounds_poly, box, render, write_sequence, write_text

DOOR_WIDTH, DOOR_HEIGHT = 32, 64
DOOR_FRAMES = 4
# The panel's lowest edge in each frame of "Opening": down, then up in steps.
PANEL_BOTTOMS = [64, 48, 32, 16]


def door_frame(panel_bottom):
    """The frame (grey posts and lintel) and the panel above the given row."""
    frame, panel, stripe = (110, 110, 120), (60, 90, 150), (230, 190, 40)
    shapes = [(box(0, 0, 4, DOOR_HEIGHT), frame), (box(DOOR_WIDTH - 4, 0, DOOR_WIDTH, DOOR_HEIGHT), frame),
              (box(0, 0, DOOR_WIDTH, 8), frame)]
    if panel_bottom > 8:
        shapes.append((box(4, 8, DOOR_WIDTH - 4, panel_bottom), panel))
        shapes.append((box(4, panel_bottom - 4, DOOR_WIDTH - 4, panel_bottom), stripe))
    return render(shapes, DOOR_WIDTH, DOOR_HEIGHT)


def sequence(folder, name, bottoms, frames_per_second):
    write_sequence(os.path.join(folder, "-" + name), [door_frame(bottom) for bottom in bottoms], frames_per_second)


def door_model(data):
    folder = os.path.join(data, "Models", "Door")
    sequence(folder, "Closed", [DOOR_HEIGHT], 1)
    sequence(folder, "Open", [8], 1)
    sequence(folder, "Opening", PANEL_BOTTOMS, 8)
    sequence(folder, "Closing", list(reversed(PANEL_BOTTOMS)), 8)
    half_width, half_height = DOOR_WIDTH // 2, DOOR_HEIGHT // 2
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Door", "\tDefault Sequence=Closed",
                bounds_poly(half_width, -half_height), "}"])


def door_ai(out, part):
    """A door AI as the game writes a new one, in the door's own state."""
    def body():
        out.values(AI_BASE_FIELDS + [("Is Locked", 0), ("Allow Open or Close?", ""), ("Before Open", ""),
                                     ("After Opened", ""), ("Before Closed", ""), ("After Closed", ""),
                                     ("After Locked", ""), ("After Unlocked", ""), ("Auto-Close Timeout", 0),
                                     ("State", part.state), ("Timeout Time Left", 0), ("Frame Andvance", 0),
                                     ("Next Pain", 0), ("Triggered By Players", 1), ("Triggered By Enemies", 1)])
    out.nested("Activity", "CDoorAI", (part, "door ai"), body)


def open_door(out, owner, field="Enter Action"):
    """An action in the owner's field of that name that opens the door "Door"."""
    out.nested(field, "COpenDoorAction", (owner, "open door"),
               lambda: out.values([("Door Name", "Door"), ("Delay Between Doors", 0)]))


class Door(AnimatedEntity):
    """An animated entity of the model "Door" centred at (x, y), closed, with
    its door AI."""

    def __init__(self, name, x, y):
        self.state = "Closed"
        AnimatedEntity.__init__(self, "Door", name, x, y, self.state, [door_ai], DOOR_WIDTH // 2, DOOR_HEIGHT // 2)


def doorway_map():
    level = Map("Doorway", 640, 480, "A door to walk through: a block before a wall across the map whose one "
                "gap holds a door, with way points round the block and through the doorway.",
                lambda x, y: 122 + 5 * ((x + 2 * y) % 4), 43)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Walker("Trooper", 96, 240))
    level.parts.append(Area("CFreeRangePoly", "Block", rectangle(192, 176, 256, 304)))
    level.parts.append(Area("CFreeRangePoly", "North Wall", rectangle(400, 0, 432, 208)))
    level.parts.append(Area("CFreeRangePoly", "South Wall", rectangle(400, 272, 432, 480)))
    level.parts.append(Door("Door", 416, 240))
    level.parts.append(Area("CWayPointsPolygon", "Round The Block", rectangle(144, 128, 304, 352)))
    level.parts.append(Area("CWayPointsPolygon", "Through The Door", rectangle(304, 224, 528, 256)))
    return level


def main():
    data = data_folder()
    door_model(data)
    write_levels(data, [doorway_map()])


if __name__ == "__main__":
    main()
