#!/usr/bin/env python3
"""Draws the project's own sprites into data/ from simple shapes (circles,
boxes, arrows), as run-length 32-bit TGAs (type 10, top row first) with the
"Properties.txt" of each sequence and model:

  Sequences/-Pulse/     a ring that grows and fades, 6 frames (a plain sequence)
  Sequences/-Spinner/   an arrow turning once, 8 frames, drawn with its hot spot centred
  Models/Marker/        a model: "Properties.txt" (the model's text form) and
    -Idle/              a round base with a dot that blinks, 2 frames, auto-animated
    -Walk/              8 rotations x 4 frames: an arrow facing each direction
                        that steps forward; its frame deltas say how far
  Models/Tower/         a tall model for depth sorting: "Also Render=Pennant"
    -Base/              a paved ring on the ground ("Render On Ground")
    -Shadow/            the tower's shadow falling to the right ("Is Shadow")
    -Tall/              a 48 x 96 tower cut by two cutting lines into three
                        strips whose sorting offsets rise from left to right
  Models/Pennant/       a flag on a pole, drawn above the tower's roof
    -Idle/
  Models/Crate/         a destructible crate (50 hit points) that explodes into
                        "Blast", with its crash and thud sounds:
    -Idle/              a wooden box, 1 frame
    -Die/               the box breaking into four pieces that drift apart, 6 frames
  Models/Blast/         the explosion the crate leaves:
    -Idle/              an orange ring that grows and fades, 6 frames
  Models/Spark/         a bouncing spark of the test map's fountain (bounce
                        factor 0.6, minimum bounce 40, bounce friction 0.2):
    -Idle/              a small yellow-white dot that dims, 4 frames
  Models/Smoke/         a puff of the test map's smoke vent:
    -Idle/              a grey ring that grows and fades, 6 frames
  Models/Trooper/       a squad member that walks by its frame deltas (12 x 12
                        shape): 8 rotations each of
    -Idle/ -IdleCrouch/ a standing and a crouching figure, 1 frame
    -Walk/ -Run/        4 frames stepping 2 and 4 pixels a frame
    -Crouch/            4 frames stepping 1 pixel a frame

The order and selection markers are the game interface's (make_game_interface.py).

Colours are written blended over black (colour x coverage), as the default
load steps expect ("Blended With Black"). Edges are smoothed by 4 x 4
supersampling. The game builds its cache files from these on first use.

Usage: tools/make_sprites.py [data folder]   (default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
# The drawing helpers live in sprite_shapes; the other tools reach them
# through this module too.
from sprite_shapes import (SIZE, arrow, bounds_poly, box, circle, ellipse, polygon, render, ring,  # noqa: F401
                           ring_ellipse, rle_tga, write, write_idle_model, write_sequence, write_text)


def pulse(data):
    def ring_of(i):
        outer = 5 + 2.2 * i
        level = 255 - 30 * i
        return render([(ring(16, 16, outer, outer - 3), (level, level // 2, 40))])
    write_sequence(os.path.join(data, "Sequences", "-Pulse"), [ring_of(i) for i in range(6)], 12,
                   class_name="CSequence")


def spinner(data):
    def turned(i):
        angle = 2 * math.pi * i / 8
        return render([(circle(16, 16, 14), (40, 40, 90)), (arrow(16, 16, angle, 24), (250, 220, 60))])
    write_sequence(os.path.join(data, "Sequences", "-Spinner"), [turned(i) for i in range(8)], 8,
                   class_name="CSequence")


def write_walk(folder, stride, frames_per_second, figure, extra_lines=(), rotations=8, frames=4):
    """A walking sequence: in each of the rotations, the frames of the
    figure (drawn in place for an angle and a frame) step stride pixels a
    frame along the facing; the frame deltas hold the steps."""
    images, deltas = [], []
    for r in range(rotations):
        angle = 2 * math.pi * r / rotations
        dx, dy = math.cos(angle), math.sin(angle)
        for f in range(frames):
            images.append(figure(angle, f))
            # Frame f stands f steps ahead of frame 0; pair 0 is one whole cycle.
            step = frames if f == 0 else f
            deltas.append((round(stride * step * dx), round(stride * step * dy)))
    write_sequence(folder, images, frames_per_second,
                   ["Num Rotations=%d" % rotations] +
                   ["Frame Delta %d=%d, %d" % (i, x, y) for i, (x, y) in enumerate(deltas)] + list(extra_lines))


def marker(data):
    folder = os.path.join(data, "Models", "Marker")

    def blink(i):
        dot = (255, 80, 60) if i == 0 else (90, 30, 20)
        return render([(circle(16, 16, 13), (60, 120, 60)), (circle(16, 16, 4), dot)])
    write_sequence(os.path.join(folder, "-Idle"), [blink(i) for i in range(2)], 2, ["Auto-Animate=1"])

    def arrow_step(angle, f):
        lift = 1.5 * (f % 2)
        return render([(box(8, 24, 24, 28), (70, 70, 70)),
                       (arrow(16 + lift * math.cos(angle), 16 + lift * math.sin(angle), angle, 20), (80, 170, 250))])
    write_walk(os.path.join(folder, "-Walk"), 2, 8, arrow_step)

    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Marker", "\tDefault Sequence=Idle", "\tMax Velocity=64",
                bounds_poly(12, -12), "}"])


def sequence_properties(lines):
    return ["CRotationSequence", "{", "\tFrames Per Second=1"] + ["\t" + line for line in lines] + ["}"]


def cutting_lines(cuts):
    """The text form of "Cutting Lines": (cut offset, strip sorting y offset) pairs."""
    lines = ["Cutting Lines=Array", "{", "\tArray Count=%d" % len(cuts)]
    for offset, sorting in cuts:
        lines += ["\tArray Item=CVerticalCut", "\t{", "\t\tCut Offset=%d" % offset,
                  "\t\tStrip Sorting Y Offset=%d" % sorting, "\t}"]
    return lines + ["}"]


def tower(data):
    """Frames keep their hot spot where the offsets put it: the tower's foot
    is the entity point, so the strips sort by where the tower stands."""
    folder = os.path.join(data, "Models", "Tower")
    width, height = 48, 96
    shapes = [(box(6, 14, 42, 96), (150, 140, 120)),
              (polygon([(2, 16), (24, 0), (46, 16)]), (170, 60, 50)),
              (box(6, 14, 16, 96), (110, 100, 90))]
    for row in range(3):
        for column in range(2):
            left, top = 20 + 12 * column, 28 + 22 * row
            shapes.append((box(left, top, left + 6, top + 10), (60, 80, 140)))
    shapes.append((box(20, 80, 30, 96), (70, 45, 30)))
    write(os.path.join(folder, "-Tall"), "000.tga", render(shapes, width, height))
    # Left strip 12 pixels behind the foot, the middle at it, the right 12
    # in front: a wall seen from its right.
    write_text(os.path.join(folder, "-Tall", "Properties.txt"),
               sequence_properties(["Center Hot Spot=0", "X Offset=24", "Y Offset=92", "Sorting Y Offset=-12"]
                                   + cutting_lines([(-8, 0), (8, 12)])))

    shadow = polygon([(0, 30), (36, 30), (72, 0), (52, 0)])
    write(os.path.join(folder, "-Shadow"), "000.tga", render([(shadow, (30, 30, 40))], 72, 32))
    write_text(os.path.join(folder, "-Shadow", "Properties.txt"),
               sequence_properties(["Center Hot Spot=0", "X Offset=18", "Y Offset=30", "Sorting Y Offset=-40",
                                    "Is Shadow=1"]))

    write(os.path.join(folder, "-Base"), "000.tga",
          render([(ring_ellipse(32, 16, 31, 15, 5), (120, 120, 110))], 64, 32))
    write_text(os.path.join(folder, "-Base", "Properties.txt"),
               sequence_properties(["Center Hot Spot=1", "Render On Ground=1"]))

    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Tower", "\tDefault Sequence=Tall", "\tAlso Render=Pennant",
                bounds_poly(20, -8, 4), "}"])


def pennant(data):
    folder = os.path.join(data, "Models", "Pennant")
    shapes = [(box(0, 0, 2, 22), (200, 200, 200)), (polygon([(2, 1), (20, 5), (2, 10)]), (240, 200, 40))]
    write(os.path.join(folder, "-Idle"), "000.tga", render(shapes, 20, 22))
    # The pole's foot stands on the roof's peak, 96 pixels above the tower's foot.
    write_text(os.path.join(folder, "-Idle", "Properties.txt"),
               sequence_properties(["Center Hot Spot=0", "X Offset=1", "Y Offset=114"]))
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Pennant", "\tDefault Sequence=Idle", "}"])


def crate(data):
    folder = os.path.join(data, "Models", "Crate")
    wood, dark = (150, 100, 50), (90, 60, 30)
    write_sequence(os.path.join(folder, "-Idle"),
                   [render([(box(6, 10, 26, 30), wood), (box(6, 19, 26, 21), dark), (box(15, 10, 17, 30), dark)])], 1)

    def falling_apart(i):
        apart = 2 * i
        pieces = []
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            left = 16 + sx * apart + (-10 if sx < 0 else 0)
            top = 20 + sy * apart + (-10 if sy < 0 else 0)
            pieces.append((box(left, top, left + 10, top + 10), wood))
        return render(pieces)
    write_sequence(os.path.join(folder, "-Die"), [falling_apart(i) for i in range(6)], 12)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Crate", "\tDefault Sequence=Idle", "\tHit Points=50",
                "\tExplosion=Blast", "\tDeath Sound=Crash.wav", "\tPain Sound=Thud.wav",
                bounds_poly(10, -10), "}"])


def unknown_model(data):
    """Entry 0 of the model table: what a part shows when its model is missing."""
    folder = os.path.join(data, "Models", "!Unknown Model")
    write_sequence(os.path.join(folder, "-Idle"),
                   [render([(ring(16, 16, 12, 9), (255, 0, 255)), (box(14, 8, 18, 19), (255, 0, 255)),
                            (box(14, 21, 18, 25), (255, 0, 255))])], 1)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Unknown Model", "\tDefault Sequence=Idle", "}"])


def blast(data):
    def ring_of_fire(i):
        outer = 4 + 2.4 * i
        level = 255 - 35 * i
        return render([(ring(16, 16, outer, outer - 4), (level, level * 6 // 10, 20))])
    write_sequence(os.path.join(data, "Models", "Blast", "-Idle"), [ring_of_fire(i) for i in range(6)], 12)
    write_text(os.path.join(data, "Models", "Blast", "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Blast", "\tDefault Sequence=Idle", "}"])


def particles(data):
    """The models the test map's emitters make their particles from."""
    def spark(i):
        level = 255 - 40 * i
        return render([(circle(4, 4, 3.2 - 0.4 * i), (level, level, level * 6 // 10))], 8, 8)
    write_sequence(os.path.join(data, "Models", "Spark", "-Idle"), [spark(i) for i in range(4)], 8)
    write_text(os.path.join(data, "Models", "Spark", "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Spark", "\tDefault Sequence=Idle", "\tBounce Factor=0.6",
                "\tMin Bounce=40", "\tBounce Friction=0.2",
                bounds_poly(2, -2), "}"])
    def puff(i):
        outer = 3 + 1.5 * i
        level = 170 - 20 * i
        return render([(ring(8, 8, outer, max(0.0, outer - 5)), (level, level, level))], 16, 16)
    write_sequence(os.path.join(data, "Models", "Smoke", "-Idle"), [puff(i) for i in range(6)], 4)
    write_text(os.path.join(data, "Models", "Smoke", "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=Smoke", "\tDefault Sequence=Idle", "}"])


TROOPER_BODY = (70, 110, 70)


def trooper_figure(angle, crouching, lift, body=TROOPER_BODY):
    """A round body with a pointer for the facing; crouching draws it lower and smaller."""
    dx, dy = math.cos(angle), math.sin(angle)
    radius = 7 if crouching else 9
    cy = 20 if crouching else 16
    return [(ellipse(16, 28, 10, 3), (40, 40, 40)), (circle(16, cy, radius), body),
            (arrow(16 + lift * dx, cy + lift * dy, angle, 2 * radius), (220, 210, 150))]


def trooper(data, name="Trooper", sequence_lines=None, body=TROOPER_BODY):
    """The walker of the movement map: its walk, run and crouch sequences
    record in their frame deltas how far each frame steps, so that it moves
    by its animation. Another model of the same figure takes another name;
    sequence_lines (sequence name -> extra text lines, or none) adds to the
    moving sequences' text, for instance their footsteps; body is the
    figure's colour."""
    model = name
    folder = os.path.join(data, "Models", model)
    rotations = 8
    for name, crouching in [("Idle", False), ("IdleCrouch", True)]:
        standing = [render(trooper_figure(2 * math.pi * r / rotations, crouching, 0, body)) for r in range(rotations)]
        write_sequence(os.path.join(folder, "-" + name), standing, 1, ["Num Rotations=%d" % rotations])
    for name, stride, crouching in [("Walk", 2, False), ("Run", 4, False), ("Crouch", 1, True)]:
        write_walk(os.path.join(folder, "-" + name), stride, 15,
                   lambda angle, f, crouching=crouching: render(trooper_figure(angle, crouching, f % 2, body)),
                   sequence_lines(name) if sequence_lines is not None else (), rotations)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=" + model, "\tDefault Sequence=Idle", "\tMove/Turn Speed=360",
                bounds_poly(6, -6), "}"])


def main():
    data = data_folder()
    unknown_model(data)
    pulse(data)
    spinner(data)
    marker(data)
    tower(data)
    pennant(data)
    crate(data)
    blast(data)
    particles(data)
    trooper(data)


if __name__ == "__main__":
    main()
