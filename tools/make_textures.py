#!/usr/bin/env python3
"""Draws the project's own ground textures into data/Textures: three 128 x 128
images that tile seamlessly (every pattern repeats every 128 pixels, as the
terrain anchors textures to the map), written as run-length 24-bit TGAs
(type 10, top row first):

  Sand.tga   warm yellow with soft ripples and scattered grains
  Grass.tga  green with darker blades
  Rock.tga   grey slabs with dark cracks between them

The terrain shows them from low elevations to high ones in this order.

Usage: tools/make_textures.py [data folder]   (default: data/ beside tools/)
"""

import math
import os

from data_folder import data_folder
import tga_writer

SIZE = 128


def rle_tga(pixels):
    """A 24-bit texture."""
    return tga_writer.rle_tga(SIZE, SIZE, 24, 0x20, pixels)


class Lcg:
    """A small fixed generator, so the images are the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def clamp(v):
    return max(0, min(255, int(v)))


def wave(x, y, fx, fy, phase=0.0):
    """A wave that repeats every SIZE pixels (fx, fy whole numbers of periods)."""
    return math.sin(2 * math.pi * (fx * x + fy * y) / SIZE + phase)


def sand():
    random = Lcg(11)
    grains = {(random.next(SIZE), random.next(SIZE)): random.next(40) for _ in range(400)}
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            shade = 12 * wave(x, y, 3, 5) + 6 * wave(x, y, 7, -2, 1.0) - grains.get((x, y), 0)
            row.append((clamp(110 + shade), clamp(190 + shade), clamp(225 + shade)))
        rows.append(row)
    return rows


def grass():
    random = Lcg(23)
    blades = [(random.next(SIZE), random.next(SIZE), 3 + random.next(6)) for _ in range(160)]
    dark = set()
    for bx, by, length in blades:
        for k in range(length):
            dark.add(((bx + k // 3) % SIZE, (by - k) % SIZE))
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            shade = 10 * wave(x, y, 2, 3) + 8 * wave(x, y, -5, 4, 0.5) - (35 if (x, y) in dark else 0)
            row.append((clamp(40 + shade / 2), clamp(150 + shade), clamp(60 + shade / 2)))
        rows.append(row)
    return rows


def rock():
    random = Lcg(37)
    # Slab centres on a wrapped plane: each pixel takes the nearest centre,
    # and pixels nearly as close to a second centre are cracks.
    centres = [(random.next(SIZE), random.next(SIZE), random.next(40)) for _ in range(14)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            distances = []
            for cx, cy, tone in centres:
                dx = min(abs(x - cx), SIZE - abs(x - cx))
                dy = min(abs(y - cy), SIZE - abs(y - cy))
                distances.append((math.hypot(dx, dy), tone))
            distances.sort()
            crack = distances[1][0] - distances[0][0] < 1.5
            grey = 120 + distances[0][1] + 6 * wave(x, y, 9, 4) - (60 if crack else 0)
            row.append((clamp(grey + 8), clamp(grey + 4), clamp(grey)))
        rows.append(row)
    return rows


def main():
    data = data_folder()
    folder = os.path.join(data, "Textures")
    os.makedirs(folder, exist_ok=True)
    for name, draw in (("Sand", sand), ("Grass", grass), ("Rock", rock)):
        with open(os.path.join(folder, name + ".tga"), "wb") as f:
            f.write(rle_tga(draw()))


if __name__ == "__main__":
    main()
