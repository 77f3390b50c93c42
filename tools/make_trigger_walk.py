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

from data_folder import data_folder
from make_maps import AI_BASE_FIELDS, AnimatedEntity, Area, Map, Walker, rectangle, write_levels
from make_sprites import bounds_poly, box, render, write_sequence, write_text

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
    write_sequence(os.path.join(folder, "-" + name), [switch_frame(step) for step in steps], frames_per_second)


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


def trigger_fields(out, walker="Trooper", only_once=0):
    """The filter and firing fields of every trigger, answering to the walker
    by name (to any player's member when the name is empty)."""
    out.values(AI_BASE_FIELDS + [("Trigger Only Once", only_once), ("Was Triggered", 0), ("Auto-Flip Switch", 1),
                                 ("Trigge Must Have HP", 0), ("Triggered By Anything", 0), ("Triggered By Players", 1),
                                 ("Triggered By Enemies", 0), ("Triggered By Projectiles", 0),
                                 ("Triggered By Name", walker)])


def touching_fields(out, owner, enter, leave, repeat, every):
    play_sound(out, owner, "Enter Action", enter)
    play_sound(out, owner, "Exit Action", leave)
    play_sound(out, owner, "Repeat Action", repeat)
    out.values([("Repeat Every", every), ("Touching LayerPart", ""), ("Next Repeat Time", 0)])


def entering_trigger(class_name, enter, walker="Trooper", only_once=0, shape_fields=()):
    """The writer of a touching trigger that runs the enter action when the
    walker enters it; nothing on leaving, no repeats. The fields of its
    shape come last."""
    def write(out, part):
        def body():
            trigger_fields(out, walker, only_once)
            enter(out, part)
            out.values([("Exit Action", ""), ("Repeat Action", ""), ("Repeat Every", 0), ("Touching LayerPart", ""),
                        ("Next Repeat Time", 0)])
            out.values(shape_fields)
        out.nested("Activity", class_name, (part, "trigger"), body)
    return write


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
        out.values([("Disallow Retrigger", 0.5), ("Last Trigger Time", 0),
                    ("Retrigger Disallow Time For", "All Objects")])
        play_sound(out, part, "Action for Failed Retrigger", None)
    out.nested("Activity", "CollideTriggerAI", (part, "collide"), body)


class TriggerArea(Area):
    """A free-range polygon that is only a trigger's area: active, so that
    its AIs run, but neither drawn nor in anybody's way."""

    collides = False
    active = True

    def __init__(self, name, points, ai):
        Area.__init__(self, "CFreeRangePoly", name, points)
        self.ais = [ai]


class Switch(AnimatedEntity):
    """An animated entity of the model "Switch" centred at (x, y), resting in
    "Idle", with its collide trigger."""

    def __init__(self, name, x, y):
        AnimatedEntity.__init__(self, "Switch", name, x, y, "Idle", [collide_trigger], SWITCH_WIDTH // 2,
                                SWITCH_WIDTH // 2)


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
    data = data_folder()
    switch_model(data)
    write_levels(data, [triggers_map()])


if __name__ == "__main__":
    main()
