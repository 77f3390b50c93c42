"""The shapes and writers the sprite tools draw with: shapes are functions
inside(x, y) -> bool, rendered with 4 x 4 supersampling into rows of (b, g, r,
a) pixels whose colours are blended over black, and written as run-length
32-bit TGAs (type 10, top row first) beside their "Properties.txt" (CR LF).
"""

import math
import os

import tga_writer

SIZE = 32
SAMPLES = 4


def rle_tga(width, height, pixels):
    """A 32-bit sprite with its alpha bits."""
    return tga_writer.rle_tga(width, height, 32, 0x28, pixels)


def render(shapes, width=SIZE, height=SIZE):
    """shapes: list of (inside(x, y) -> bool, (r, g, b)); later shapes cover earlier ones."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            totals = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    for inside, colour in reversed(shapes):
                        if inside(x, y):
                            covered += 1
                            for c in range(3):
                                totals[c] += colour[c]
                            break
            n = SAMPLES * SAMPLES
            # Blended over black: the colour carries its coverage.
            r, g, b = (t // n for t in totals)
            row.append((b, g, r, covered * 255 // n))
        rows.append(row)
    return rows


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def box(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def arrow(cx, cy, angle, length):
    """An arrow through (cx, cy) pointing at angle (radians, 0 = right, clockwise on screen)."""
    shape = [(-0.5, -0.12), (0.1, -0.12), (0.1, -0.3), (0.5, 0.0), (0.1, 0.3), (0.1, 0.12), (-0.5, 0.12)]
    c, s = math.cos(angle), math.sin(angle)
    return polygon([(cx + length * (u * c - v * s), cy + length * (u * s + v * c)) for u, v in shape])


def bounds_poly(half_width, top, bottom=None):
    """A model's "Bounds Poly" line: the box from -half_width to half_width and
    from top to bottom (-top when no bottom is given), listed clockwise on the
    screen and closed by repeating its first point. The engine joins only the
    points listed, so an outline without its closing point has no edge back to
    the start: sweeps and sight lines would pass through that side."""
    bottom = -top if bottom is None else bottom
    points = [(-half_width, top), (half_width, top), (half_width, bottom), (-half_width, bottom)]
    points.append(points[0])
    return "\tBounds Poly=" + ", ".join("%f, %f" % point for point in points)


def write(folder, name, rows):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(rle_tga(len(rows[0]), len(rows), rows))


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def write_sequence(folder, frames, frames_per_second, extra_lines=(), class_name="CRotationSequence"):
    """A sequence of the given frames (000.tga on), held at its centre; the
    extra lines end its properties."""
    for i, rows in enumerate(frames):
        write(folder, "%03d.tga" % i, rows)
    write_text(os.path.join(folder, "Properties.txt"),
               [class_name, "{", "\tFrames Per Second=%d" % frames_per_second, "\tCenter Hot Spot=1"] +
               ["\t" + line for line in extra_lines] + ["}"])


def write_idle_model(data, model, printable_name, frames, frames_per_second, bounds, sequence_lines=()):
    """A prop's model folder: its one "Idle" sequence of the given frames
    and its properties, which name it and give its bounds."""
    folder = os.path.join(data, "Models", model)
    write_sequence(os.path.join(folder, "-Idle"), frames, frames_per_second, sequence_lines)
    write_text(os.path.join(folder, "Properties.txt"),
               ["CModel", "{", "\tPrintable Name=" + printable_name, "\tDefault Sequence=Idle", bounds, "}"])


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring_ellipse(cx, cy, rx, ry, width):
    outer, inner = ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - width, ry - width / 2)
    return lambda x, y: outer(x, y) and not inner(x, y)
