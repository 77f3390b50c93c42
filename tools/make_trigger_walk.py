#!/usr/bin/env python3
"""Writes the project's switch and a small scripted map of triggers into data/:

  Models/Switch/        a wall lever, 16 x 24 pixels with a 16 x 16 shape,
                        whose activate sound is "Hum.wav":
    -Idle/ -Switched/   the handle down and up, 1 frame each
    -Switching/         4 frames at 8 per second from down to up
  Levels/Triggers.qop   640 x 480: the walker "Trooper" at the west end of a
                        lane that runs east through the oval trigger "Porch"
                        (an ellipse of 48 x 24 pixels that plays "Click.wav"
                        on entering, "Bounce.wav" every second while touched
                        and "Thud.wav" on leaving), the polygon trigger
                        "Hall" (a 64 x 64 area that plays "Crash.wav" on
                        entering and "Sparks.wav" on leaving), and ends at
                        the switch "Lever", whose collide trigger plays
                        "Startup.wav" and flips the lever. Every trigger
                        answers to the walker by name; each sound plays at
                        its trigger's part.

The map is written with the text form and part writers of make_maps.py, so
it reads back byte for byte; the lever's sprites are drawn with the shapes
of make_sprites.py.

Usage: tools/make_trigger_walk.py [data folder]   (default: data/ beside tools/)
"""

import os
import sys

from make_maps import (AI_BASE_FIELDS, Area, Map, Walker, rectangle, write_animated_fields, write_layer_part_fields,
                       write_map)
from make_sprites import bounds_poly, box, render, write, write_text

SWITCH_WIDTH, SWITCH_HEIGHT = 16, 24
SWITCH_FRAMES = 4
LANE_Y = 240


def switch_frame(step):
    """The plate and the handle, turned from down (step 0) to up (step 3)."""
    plate, handle = (120, 120, 130), (200, 60, 40)
    top = 4 + (SWITCH_FRAMES - 1 - step) * 4
    return render([(box(0, 0, SWITCH_WIDTH, SWITCH_HEIGHT), plate), (box(6, top, 10, top + 8), handle)],
                  SWITCH_WIDTH, SWITCH_HEIGHT)


def sequence(folder, name, steps, frames_per_second):
    path = os.path.join(folder, "-" + name)
    for i, step in enumerate(steps):
        write(path, "%03d.tga" % i, switch_frame(step))
    write_text(os.path.join(path, "Properties.txt"),
               ["CRotationSequence", "{", "\tFrames Per Second=%d" % frames_per_second, "\tCenter Hot Spot=1", "}"])


def switch_model(data):
    folder = os.path.join(data, "Models", "Switch")
    sequence(folder, "Idle", [0], 1)
    sequence(folder, "Switched", [SWITCH_FRAMES - 1], 1)
    sequence(folder, "Switching", list(range(SWITCH_FRAMES)), 8)
    half = SWITCH_WIDTH // 2
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Switch", "\tDefault Sequence=Idle",
                bounds_poly(half, -half),
                "\tActivate Sound=Hum.wav", "}"])


def play_sound(out, owner, field, sound):
    """A sound action in one of the owner's action fields, played at the trigger part."""
    if sound is None:
        out.value(field, "")
        return
    out.nested(field, "CPlaySoundAction", (owner, field),
               lambda: (out.value("Sound", sound), out.value("Position", "$Trigger")))


def trigger_fields(out, walker="Trooper"):
    """The filter and firing fields of every trigger, answering to the walker by name."""
    for name, value in AI_BASE_FIELDS + [("Trigger Only Once", 0), ("Was Triggered", 0), ("Auto-Flip Switch", 1),
                                         ("Trigge Must Have HP", 0), ("Triggered By Anything", 0),
                                         ("Triggered By Players", 1), ("Triggered By Enemies", 0),
                                         ("Triggered By Projectiles", 0), ("Triggered By Name", walker)]:
        out.value(name, value)


def touching_fields(out, owner, enter, leave, repeat, every):
    play_sound(out, owner, "Enter Action", enter)
    play_sound(out, owner, "Exit Action", leave)
    play_sound(out, owner, "Repeat Action", repeat)
    for name, value in [("Repeat Every", every), ("Touching LayerPart", ""), ("Next Repeat Time", 0)]:
        out.value(name, value)


def oval_trigger(out, part):
    def body():
        trigger_fields(out)
        touching_fields(out, part, "Click.wav", "Thud.wav", "Bounce.wav", 1)
        out.value("X Radius", 48)
        out.value("YX Ratio", 0.5)
    out.nested("Activity", "CTouchingOvalTriggerAI", (part, "oval"), body)


def polygon_trigger(out, part):
    def body():
        trigger_fields(out)
        touching_fields(out, part, "Crash.wav", "Sparks.wav", None, 0)
    out.nested("Activity", "CTouchingPolygonTriggerAI", (part, "polygon"), body)


def collide_trigger(out, part):
    def body():
        trigger_fields(out)
        play_sound(out, part, "Action", "Startup.wav")
        for name, value in [("Disallow Retrigger", 0.5), ("Last Trigger Time", 0),
                            ("Retrigger Disallow Time For", "All Objects")]:
            out.value(name, value)
        play_sound(out, part, "Action for Failed Retrigger", None)
    out.nested("Activity", "CollideTriggerAI", (part, "collide"), body)


class TriggerArea(Area):
    """A free-range polygon that is only a trigger's area: active, so that
    its AIs run, but neither drawn nor in anybody's way."""

    def __init__(self, name, points, ai):
        Area.__init__(self, "CFreeRangePoly", name, points)
        self.ai = ai

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        out.value("Name", self.name)
        out.value("Child List", "")
        for name, value in [("Visible", 0), ("Collideable", 0), ("Half Height", 0), ("Full Height", 0),
                            ("Tries To Collide", 0), ("Has Hit Points", 0), ("Stationary", 1), ("Active", 1),
                            ("Is Temporarily Excluded", 0), ("Is Marked For Deletion", 0), ("Occludes Sound", 0),
                            ("AI", "")]:
            out.value(name, value)
        out.array("Activity", [lambda: self.ai(out, self)])
        out.value("Category", "")
        out.value("Current Target", "")
        out.value("Targeting Point", "0.000000,0.000000")
        out.value("Broadcaster", "")
        out.value("Polygon", ", ".join("%d, %d" % point for point in self.points))
        out.close()


class Switch:
    """An animated entity of the model "Switch" centred at (x, y), resting in
    "Idle", with its collide trigger; filed by its shape's top-left cell."""

    class_name = "CEntityAnimated"

    def __init__(self, name, x, y):
        self.name = name
        self.x, self.y = x, y
        self.stationary = True
        self.monitored = False
        self.ais = [collide_trigger]
        self.column = (x - SWITCH_WIDTH // 2) // 64
        self.row = (y - SWITCH_WIDTH // 2) // 64

    def write(self, out):
        out.value("Level Part", self.class_name)
        out.open(self)
        write_layer_part_fields(out, self)
        for name, value in [("Model", "Switch"), ("Position X", self.x), ("Position Y", self.y),
                            ("Rendering Height", 0), ("Rendering Height Float", 0), ("Cur Sequence", "Idle")]:
            out.value(name, value)
        write_animated_fields(out, self)
        out.close()


def triggers_map():
    level = Map("Triggers", 640, 480, "A lane of triggers: an oval porch, a polygon hall and a switch at the end, "
                "each answering to the walker with sounds.", lambda x, y: 122 + 5 * ((3 * x + y) % 4), 47)
    level.starts.append(level.place("CEntityBase", "Start 1", 1, 1))
    level.parts.append(Walker("Trooper", 64, LANE_Y))
    level.parts.append(TriggerArea("Porch", rectangle(156, LANE_Y - 4, 164, LANE_Y + 4), oval_trigger))
    level.parts.append(TriggerArea("Hall", rectangle(288, LANE_Y - 32, 352, LANE_Y + 32), polygon_trigger))
    level.parts.append(Switch("Lever", 480, LANE_Y))
    return level


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "data")
    switch_model(data)
    folder = os.path.join(data, "Levels")
    os.makedirs(folder, exist_ok=True)
    level = triggers_map()
    with open(os.path.join(folder, level.name + ".qop"), "wb") as f:
        f.write(write_map(level))


if __name__ == "__main__":
    main()
