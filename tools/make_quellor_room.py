#!/usr/bin/env python3
"""Draws the team selection's quellor room into data/:

(each sequence a folder of frames named after it with a leading '-')

  Sequences/-Quellor Room/     320 x 200: a dark deck with six pads whose
                               rings glow in turn, 4 frames at 4 a second
  Sequences/-Quellor Light/    a 12 x 12 signal lamp blinking, 4 frames
  Sequences/-Quellor Effect/   32 x 32 blue shimmer the beaming members are
                               skinned with, 4 frames
  Sequences/-Quellor Overlay/  a 32 x 64 column of light rising over a pad,
                               8 frames at 8 a second, centred
  Sequences/-Trooper/          20 x 44: the body model "Trooper"
  Sequences/-Team Member/      the same figure for the roster's body model "Team Member"
                               standing on a pad, seen from the front,
                               breathing and swinging its arms, 4 frames
                               at 6 a second, centred
  Quellor Backgrounds/Quellor Room.txt   the room: the background sequence,
                               the six pads, the effect on, and the lamp as
                               its decoration

Every run writes the same bytes. Usage: tools/make_quellor_room.py [data folder]
(default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
import tga_writer
from sprite_shapes import write_text

ROOM_WIDTH = 320
ROOM_HEIGHT = 200
PADS = [(70, 80), (160, 80), (250, 80), (70, 150), (160, 150), (250, 150)]
PAD_RADIUS = 22


def write_sequence(folder, frames, fps, centred):
    os.makedirs(folder, exist_ok=True)
    for i, rows in enumerate(frames):
        with open(os.path.join(folder, "%03d.tga" % i), "wb") as f:
            f.write(tga_writer.rle_tga(len(rows[0]), len(rows), 32, 0x28, rows))
    # A sequence's hot spot is centred unless its properties say otherwise.
    lines = ["CSequence", "{", "\tFrames Per Second=%d" % fps, "\tCenter Hot Spot=%d" % (1 if centred else 0)]
    write_text(os.path.join(folder, "Properties.txt"), lines + ["}"])


def bgra(colour, alpha=255):
    return (colour[2], colour[1], colour[0], alpha)


def room_frame(lit):
    rows = []
    for y in range(ROOM_HEIGHT):
        row = []
        for x in range(ROOM_WIDTH):
            # Deck plates: a grid of slightly lighter seams.
            shade = 34 if (x % 40 == 0 or y % 40 == 0) else 24
            colour = (shade, shade + 4, shade + 12)
            for index, (px, py) in enumerate(PADS):
                distance = math.hypot((x - px) / 1.0, (y - py) / 0.5)
                if distance < PAD_RADIUS - 4:
                    colour = (50, 60, 80)
                elif distance < PAD_RADIUS:
                    glow = 220 if index % 4 == lit else 120
                    colour = (40, glow, glow + 20 if glow < 235 else 255)
            row.append(bgra(colour))
        rows.append(row)
    return rows


def lamp_frame(on):
    rows = []
    for y in range(12):
        row = []
        for x in range(12):
            inside = math.hypot(x - 5.5, y - 5.5) < 5
            colour = (250, 90, 40) if on else (90, 30, 20)
            row.append(bgra(colour) if inside else (0, 0, 0, 0))
        rows.append(row)
    return rows


def shimmer_frame(phase):
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            wave = math.sin((x + 2 * y) * 0.4 + phase * math.pi / 2) * 0.5 + 0.5
            level = int(120 + 120 * wave)
            row.append(bgra((level // 3, level // 2 + 40, level)))
        rows.append(row)
    return rows


def beam_frame(step):
    rows = []
    top = 64 - 8 * (step + 1)
    for y in range(64):
        row = []
        for x in range(32):
            width = 1.0 - abs(x - 15.5) / 16.0
            alpha = int(200 * width) if y >= top else 0
            row.append(bgra((180, 230, 255), max(0, alpha)))
        rows.append(row)
    return rows


TROOPER_WIDTH = 20
TROOPER_HEIGHT = 44
SKIN = (224, 180, 140)
HELMET = (70, 90, 110)
UNIFORM = (40, 70, 150)
BELT = (30, 30, 40)
LEGS = (35, 40, 60)
BOOTS = (20, 20, 24)


def trooper_frame(step):
    """A standing figure whose chest rises one pixel on the second and third
    frame and whose arms swing out by a pixel in turn; see-through around."""
    lift = 1 if step in (1, 2) else 0
    swing = (0, 1, 0, -1)[step]
    rows = [[(0, 0, 0, 0)] * TROOPER_WIDTH for _ in range(TROOPER_HEIGHT)]

    def fill(left, top, right, bottom, colour):
        for y in range(max(top, 0), min(bottom, TROOPER_HEIGHT)):
            for x in range(max(left, 0), min(right, TROOPER_WIDTH)):
                rows[y][x] = bgra(colour)

    for y in range(1, 11):
        for x in range(TROOPER_WIDTH):
            if math.hypot(x - 9.5, (y - 5.5) * 1.1) < 4.6:
                rows[y][x] = bgra(HELMET if y < 5 else SKIN)
    fill(8, 11 - lift, 12, 13, SKIN)
    fill(5, 13 - lift, 15, 27, UNIFORM)
    fill(2 - max(swing, 0), 14 - lift, 5 - max(swing, 0), 26, UNIFORM)
    fill(15 + max(-swing, 0), 14 - lift, 18 + max(-swing, 0), 26, UNIFORM)
    fill(2 - max(swing, 0), 26, 5 - max(swing, 0), 28, SKIN)
    fill(15 + max(-swing, 0), 26, 18 + max(-swing, 0), 28, SKIN)
    fill(5, 25, 15, 27, BELT)
    fill(5, 27, 9, 41, LEGS)
    fill(11, 27, 15, 41, LEGS)
    fill(4, 41, 9, 44, BOOTS)
    fill(11, 41, 16, 44, BOOTS)
    return rows


def room_text():
    lines = ["CQuellorBackground", "{", "\tBackground Sequence=Quellor Room", "\tPosition=Array", "\t{",
             "\t\tItem Count=%d" % len(PADS)]
    lines += ["\t\tPosition=%d,%d" % pad for pad in PADS]
    lines += ["\t}", "\tShow Quellor Effect=1", "\tNernie=Array", "\t{", "\t\tItem Count=1",
              "\t\tNernie=CSequenceNernie", "\t\t{", "\t\t\tPosition=300,10", "\t\t\tSequence=Quellor Light", "\t\t}",
              "\t}", "}"]
    return lines


def main():
    data = data_folder()
    sequences = os.path.join(data, "Sequences")
    write_sequence(os.path.join(sequences, "-Quellor Room"), [room_frame(lit) for lit in range(4)], 4, False)
    write_sequence(os.path.join(sequences, "-Quellor Light"), [lamp_frame(i % 2 == 0) for i in range(4)], 2, False)
    write_sequence(os.path.join(sequences, "-Quellor Effect"), [shimmer_frame(i) for i in range(4)], 12, False)
    write_sequence(os.path.join(sequences, "-Quellor Overlay"), [beam_frame(i) for i in range(8)], 8, True)
    write_sequence(os.path.join(sequences, "-Trooper"), [trooper_frame(i) for i in range(4)], 6, True)
    # The roster's body model is the trooper's figure with hit points.
    write_sequence(os.path.join(sequences, "-Team Member"), [trooper_frame(i) for i in range(4)], 6, True)
    write_text(os.path.join(data, "Quellor Backgrounds", "Quellor Room.txt"), room_text())


if __name__ == "__main__":
    main()
