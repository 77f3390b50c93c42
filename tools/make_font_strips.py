#!/usr/bin/env python3
"""Draws the project's own font glyph strips into data/Fonts/.

A strip is a 32-bit TGA holding the glyphs of the codes 32..125 side by side,
proportionally spaced, as the font loader splits them:

  column 0      one opaque pixel on the baseline row (the marker row);
  bottom row    an opaque marker at the first column of every glyph after
                the first (the first glyph begins at column 1);
  other rows    the glyphs, white with the coverage as alpha.

Beside each strip goes "-<name>/Properties.txt" (proportional, no hot-spot
centring, no cropping). Glyph shapes are rendered by ImageMagick's convert
from the DejaVu Sans typefaces that the system provides.

Usage: tools/make_font_strips.py [data folder]   (default: data/ beside tools/)
"""

import os
import struct
import subprocess

from data_folder import data_folder

FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/"
FIRST, LAST = 32, 125
# name, typeface file, point size, blank width; "Courier" is the debug font
# the game asks for by name.
FONTS = [("Small", "DejaVuSans.ttf", 11, 3), ("Large", "DejaVuSans.ttf", 16, 5),
         ("Courier", "DejaVuSansCondensed.ttf", 12, 4)]


def render(char, face, points):
    """(width, height, rows of RGBA bytes) of one glyph; None for a blank."""
    text = char.replace("\\", "\\\\").replace("%", "%%")
    if text.startswith("@"):
        text = "\\" + text
    if char == " ":
        return None
    out = subprocess.run(["convert", "-background", "none", "-fill", "white", "-font", FONT_FOLDER + face,
                          "-pointsize", str(points), "label:" + text, "-depth", "8", "pam:-"],
                         check=True, capture_output=True).stdout
    header, data = out.split(b"ENDHDR\n", 1)
    fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    rows = [data[y * width * 4:(y + 1) * width * 4] for y in range(height)]
    return width, height, rows


def strip(face, points, blank):
    glyphs = [render(chr(code), face, points) for code in range(FIRST, LAST + 1)]
    height = max(g[1] for g in glyphs if g is not None)
    widths = [blank if g is None else g[0] for g in glyphs]
    width = 1 + sum(widths) + 1
    pixels = [bytearray(width * 4) for _ in range(height + 1)]
    baseline = (height * 3) // 4
    pixels[baseline][0:4] = b"\xff\xff\xff\xff"
    x = 1
    for index, glyph in enumerate(glyphs):
        if index > 0:
            pixels[height][x * 4:x * 4 + 4] = b"\xff\xff\xff\xff"
        if glyph is not None:
            for y in range(glyph[1]):
                row = glyph[2][y]
                for i in range(glyph[0]):
                    r, g, b, a = row[i * 4:i * 4 + 4]
                    # TGA stores blue, green, red, alpha
                    pixels[y][(x + i) * 4:(x + i) * 4 + 4] = bytes((b, g, r, a))
        x += widths[index]
    pixels[height][x * 4:x * 4 + 4] = b"\xff\xff\xff\xff"  # end of the last glyph
    return width, height + 1, pixels


def tga(width, height, rows):
    """Uncompressed 32-bit TGA, top row first."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    return header + b"".join(bytes(row) for row in rows)


PROPERTIES = (
    "CFont\r\n{\r\n"
    "Center Hot Spot=0\r\n"
    "Blit Type=Transparent Mask\r\n"
    "Blended With Black=0\r\n"
    "Crop Clor 0=0\r\n"
    "First ASCII=32\r\n"
    "Last ASCII=125\r\n"
    "Fixed Width=0\r\n"
    "}\r\n"
)


def main():
    data = data_folder()
    folder = os.path.join(data, "Fonts")
    for name, face, points, blank in FONTS:
        os.makedirs(os.path.join(folder, "-" + name), exist_ok=True)
        width, height, rows = strip(face, points, blank)
        with open(os.path.join(folder, "-" + name + ".tga"), "wb") as out:
            out.write(tga(width, height, rows))
        with open(os.path.join(folder, "-" + name, "Properties.txt"), "w", newline="") as out:
            out.write(PROPERTIES)
        print("%s: %d x %d" % (name, width, height))


if __name__ == "__main__":
    main()
