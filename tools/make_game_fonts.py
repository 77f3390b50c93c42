#!/usr/bin/env python3
"""Draws the glyph strips of the fonts the game object asks for by name into
data/Fonts/, in the strip layout of make_font_strips.py:

  "Zerava Vadodedad"   status text, network waiting texts and the countdown
  "Orvane Small"       the hover label under the cursor
  "Orvane Small Gold"  the item lists' titles of the team selection, gold
                       glyphs; the team bar's names of engineering members
  "Orvane Small Red"   the items a team still lacks, red glyphs; the team
                       bar's names of command and security members
  "Orvane Title Red"   the text beside the pause indicator, red glyphs
  "Small Blue"         the captions of data-laid-out buttons, blue glyphs
  "Davudu Vuda"        the credits, the questions of the confirm dialog and
                       the debriefing's result lines
  "Orvane Title Blue"  the objectives' headings and the mission clock
  "Orvane Small Black" the shadow under the received chat lines

Glyph shapes come from the DejaVu typefaces through ImageMagick, as for the
project's other fonts. Every run writes the same bytes.

Usage: tools/make_game_fonts.py [data folder]   (default: data/ beside tools/)
"""

import os

from data_folder import data_folder
import make_font_strips

# name, typeface file, point size, blank width, glyph colour (red, green, blue)
FONTS = [("Zerava Vadodedad", "DejaVuSans-Bold.ttf", 15, 5, (255, 255, 255)),
         ("Orvane Small", "DejaVuSans.ttf", 11, 3, (255, 255, 255)),
         ("Orvane Small Gold", "DejaVuSans.ttf", 11, 3, (240, 195, 70)),
         ("Orvane Small Red", "DejaVuSans.ttf", 11, 3, (235, 70, 55)),
         ("Orvane Title Red", "DejaVuSans-Bold.ttf", 14, 4, (230, 40, 30)),
         ("Small Blue", "DejaVuSans.ttf", 10, 3, (110, 170, 255)),
         ("Davudu Vuda", "DejaVuSans.ttf", 12, 4, (255, 255, 255)),
         ("Orvane Title Blue", "DejaVuSans-Bold.ttf", 14, 4, (90, 150, 255)),
         ("Orvane Small Black", "DejaVuSans.ttf", 11, 3, (8, 8, 8))]


def tint(rows, height, colour):
    """Recolours the glyph rows (not the marker row below them), alpha kept."""
    red, green, blue = colour
    for y in range(height - 1):
        row = rows[y]
        for x in range(1, len(row) // 4):
            if row[x * 4 + 3] != 0:
                row[x * 4:x * 4 + 3] = bytes((blue, green, red))


def main():
    data = data_folder()
    folder = os.path.join(data, "Fonts")
    for name, face, points, blank, colour in FONTS:
        os.makedirs(os.path.join(folder, "-" + name), exist_ok=True)
        width, height, rows = make_font_strips.strip(face, points, blank)
        if colour != (255, 255, 255):
            tint(rows, height, colour)
        with open(os.path.join(folder, "-" + name + ".tga"), "wb") as out:
            out.write(make_font_strips.tga(width, height, rows))
        with open(os.path.join(folder, "-" + name, "Properties.txt"), "w", newline="") as out:
            out.write(make_font_strips.PROPERTIES)
        print("%s: %d x %d" % (name, width, height))


if __name__ == "__main__":
    main()
