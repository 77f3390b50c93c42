#!/usr/bin/env python3
"""Draws the pictures of the briefing and debriefing screens, as the
interface frame table names them (folder/name.tga below the target folder):

  Briefing/Background               640 x 480: a dark blue gradient with a
                                    lighter frame where the text and movie sit
  Briefing/Portrait Background      64 x 64: a framed teal square
  Briefing/<Button> Default         96 x 20 buttons: Exit, Continue,
                                    End Briefing, Replay
  Debriefing/Background             640 x 480: a dark red gradient
  Debriefing/Mission Background     300 x 90: the summary panel
  Debriefing/Objective Background   300 x 150: the objectives panel
  Debriefing/Debriefing Text Background  600 x 150: the text panel
  Debriefing/Portrait Background    64 x 64
  Debriefing/<Button> Default       96 x 20 buttons: Continue, Replay
  Team Selection/Background         640 x 480: a dark green gradient
  Team Selection/Character Background   300 x 200: the character page
  Team Selection/Inventory Background   300 x 200: the inventory page
  Team Selection/Portrait Background    64 x 64
  Team Selection/<Button> Default   96 x 20 buttons: Exit, Inventory,
                                    Character, Briefing, Continue; 120 x 20
                                    for Add Member and Remove Member, whose
                                    labels are wider
  Roster Window/Team Roster Background  240 x 180: the roster
  Roster Window/Icon Background     36 x 36, and Icon Select Background
  Roster Window/Item Frame          32 x 32, and Selected Icon Background
  Roster Window/<Field>             44 x 18 tabs, one hue a field: Command,
                                    Engineering, Medical, Science, Security

Every run writes the same bytes (opaque 24-bit pixels, run-length TGA, top
row first): nothing of a screen's pictures is see-through, and opaque
pictures draw without blending. Usage: tools/make_mission_screens.py <target folder>
"""

import os
import sys

import tga_writer
from make_characters import FIELD_HUES


def gradient(width, height, top, bottom):
    rows = []
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        rows.append([(colour[2], colour[1], colour[0])] * width)
    return rows


def frame(rows, left, top, right, bottom, colour):
    pixel = (colour[2], colour[1], colour[0])
    for x in range(left, right):
        rows[top][x] = pixel
        rows[bottom - 1][x] = pixel
    for y in range(top, bottom):
        rows[y][left] = pixel
        rows[y][right - 1] = pixel


def panel(width, height, fill, edge):
    rows = gradient(width, height, fill, tuple(max(0, c - 30) for c in fill))
    frame(rows, 0, 0, width, height, edge)
    frame(rows, 2, 2, width - 2, height - 2, edge)
    return rows


def write(folder, group, name, rows):
    path = os.path.join(folder, group, name + ".tga")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    height = len(rows)
    width = len(rows[0])
    with open(path, "wb") as out:
        out.write(tga_writer.rle_tga(width, height, 24, 0x20, rows))


def draw(folder):
    briefing = gradient(640, 480, (10, 20, 60), (0, 0, 20))
    frame(briefing, 20, 250, 620, 470, (90, 120, 200))
    frame(briefing, 330, 40, 620, 240, (90, 120, 200))
    write(folder, "Briefing", "Background", briefing)
    write(folder, "Briefing", "Portrait Background", panel(64, 64, (20, 110, 110), (150, 230, 230)))
    for button in ("Exit", "Continue", "End Briefing", "Replay"):
        write(folder, "Briefing", button + " Default", panel(96, 20, (40, 60, 130), (170, 190, 250)))
    write(folder, "Debriefing", "Background", gradient(640, 480, (60, 10, 10), (15, 0, 0)))
    write(folder, "Debriefing", "Mission Background", panel(300, 90, (90, 40, 30), (230, 170, 120)))
    write(folder, "Debriefing", "Objective Background", panel(300, 150, (70, 50, 30), (220, 190, 120)))
    write(folder, "Debriefing", "Debriefing Text Background", panel(600, 150, (50, 30, 40), (210, 150, 180)))
    write(folder, "Debriefing", "Portrait Background", panel(64, 64, (110, 60, 20), (240, 200, 150)))
    for button in ("Continue", "Replay"):
        write(folder, "Debriefing", button + " Default", panel(96, 20, (120, 40, 40), (250, 180, 170)))
    write(folder, "Team Selection", "Background", gradient(640, 480, (10, 50, 30), (0, 15, 5)))
    for page in ("Character Background", "Inventory Background"):
        write(folder, "Team Selection", page, panel(300, 200, (20, 70, 50), (150, 230, 190)))
    write(folder, "Team Selection", "Portrait Background", panel(64, 64, (20, 110, 80), (150, 230, 200)))
    for button, width in (("Add Member", 120), ("Remove Member", 120), ("Exit", 96), ("Inventory", 96),
                          ("Character", 96), ("Briefing", 96), ("Continue", 96)):
        write(folder, "Team Selection", button + " Default", panel(width, 20, (30, 90, 60), (170, 240, 200)))
    write(folder, "Roster Window", "Team Roster Background", panel(240, 180, (20, 60, 60), (140, 220, 220)))
    write(folder, "Roster Window", "Icon Background", panel(36, 36, (30, 40, 70), (120, 140, 200)))
    write(folder, "Roster Window", "Icon Select Background", panel(36, 36, (90, 80, 20), (250, 230, 120)))
    write(folder, "Roster Window", "Item Frame", panel(32, 32, (30, 30, 50), (120, 120, 170)))
    write(folder, "Roster Window", "Selected Icon Background", panel(32, 32, (80, 70, 20), (240, 220, 120)))
    for field, hue in FIELD_HUES.items():
        write(folder, "Roster Window", field, panel(44, 18, hue, (230, 230, 230)))
    # The quit question the screens ask.
    write(folder, "Confirm Dialog", "Background", panel(400, 160, (30, 30, 40), (160, 160, 190)))
    for button in ("Yes", "No"):
        write(folder, "Confirm Dialog", button, panel(96, 20, (40, 60, 130), (170, 190, 250)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    draw(sys.argv[1])


if __name__ == "__main__":
    main()
