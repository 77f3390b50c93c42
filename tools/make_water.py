#!/usr/bin/env python3
"""Draws the project's own water: a ground texture and the water warp that
ripples it, for "Warped" renderable polygons:

  Textures/Water.tga               128 x 128 deep blue water with light
                                   crests, tiling seamlessly (run-length
                                   24-bit TGA, top row first)
  Water Warp Effects/Pond.txt      a CWaterWarpEffectFrame over "Water":
                                   the waves of calm water, rows shifted,
                                   then columns ("Horizontal Then Vertical")

The object file is written byte for byte as the game writes it back, so
that loading it never rewrites it.

Usage: tools/make_water.py [data folder]   (default: data/ beside tools/)
"""

import os

from data_folder import data_folder
from make_textures import SIZE, clamp, rle_tga, wave

# (name, waves, amplitude, pixels per second): the calm water every new
# water warp starts with.
POND_WAVES = [("V1 Wave", 2, "3.07", "19.13"), ("V2 Wave", 6, "1.33", "-37"),
              ("H1 Wave", 2, "3.05", "15.27"), ("H2 Wave", 6, "1.1", "-29.33")]


def water():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            crest = max(0.0, wave(x, y, 4, 1) + 0.6 * wave(x, y, -1, 3, 2.0) - 0.9)
            shade = 18 * wave(x, y, 2, 3) + 10 * wave(x, y, 5, -4, 0.5)
            row.append((clamp(170 + shade + 160 * crest), clamp(95 + shade + 150 * crest),
                        clamp(30 + shade / 2 + 150 * crest)))
        rows.append(row)
    return rows


def pond():
    lines = ["CWaterWarpEffectFrame", "{"]
    for name, waves, amplitude, speed in POND_WAVES:
        lines += ["\t%s=CWaterWaveFormData" % name, "\t{", "\t\tNum Waves=%d" % waves,
                  "\t\tAmplitude=%s" % amplitude, "\t\tPixels Per Second=%s" % speed, "\t}"]
    lines += ["\tShow Grid=0", "\tRender Type=Horizontal Then Vertical", "\tStatic Texture=Water",
              "\tAnimated Texture=", "}"]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def main():
    data = data_folder()
    textures = os.path.join(data, "Textures")
    warps = os.path.join(data, "Water Warp Effects")
    os.makedirs(textures, exist_ok=True)
    os.makedirs(warps, exist_ok=True)
    with open(os.path.join(textures, "Water.tga"), "wb") as f:
        f.write(rle_tga(water()))
    with open(os.path.join(warps, "Pond.txt"), "wb") as f:
        f.write(pond())


if __name__ == "__main__":
    main()
