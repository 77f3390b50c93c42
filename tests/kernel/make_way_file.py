#!/usr/bin/env python3
"""Writes ".way" files field by field with struct, independently of the
engine, for the way-point file tests.

Usage: make_way_file.py OUTPUT CASE
Cases:
  two        way points (0, 0) and (20, 0), "MaxDistToConnect" 29: one
             segment A=1, B=0, Length 20, AngleAToB pi (112 bytes).
  triangle   (0, 0), (20, 0) and (10, 17), joined as the engine joins them.
  signature  "two" with the first way point's signature 143.0.
"""
import math
import struct
import sys

TAG = 26.0
MAP_SIGNATURE = 7 + 47 * 2
WAY_POINT_SIGNATURE = 1 + 47 * 3
SEGMENT_SIGNATURE = 1 + 47 * 6


def way_point(x, y, segments, signature=WAY_POINT_SIGNATURE, flags=0):
    data = struct.pack("<ffIiii", TAG, signature, flags, x, y, len(segments))
    return data + b"".join(struct.pack("<i", s) for s in segments)


def segment(a, b, points, flags=1):
    (ax, ay), (bx, by) = points[a], points[b]
    length = math.hypot(bx - ax, by - ay)
    angle = math.atan2(by - ay, bx - ax)
    if angle < 0:
        angle += 2 * math.pi
    return struct.pack("<ffIfffII", TAG, SEGMENT_SIGNATURE, flags, 0.0, length, angle, a, b)


def way_file(min_dist, max_dist, points, lists, segments, signatures=None):
    signatures = signatures or [WAY_POINT_SIGNATURE] * len(points)
    data = struct.pack("<ffIIi", TAG, MAP_SIGNATURE, min_dist, max_dist, len(points))
    for (x, y), listed, signature in zip(points, lists, signatures):
        data += way_point(x, y, listed, signature)
    data += struct.pack("<i", len(segments))
    for a, b in segments:
        data += segment(a, b, points)
    return data


def main():
    output, case = sys.argv[1], sys.argv[2]
    two = [(0, 0), (20, 0)]
    if case == "two":
        data = way_file(15, 29, two, [[0], [0]], [(1, 0)])
    elif case == "signature":
        data = way_file(15, 29, two, [[0], [0]], [(1, 0)], [143.0, WAY_POINT_SIGNATURE])
    elif case == "triangle":
        points = two + [(10, 17)]
        data = way_file(15, 29, points, [[0, 1], [0, 2], [1, 2]], [(1, 0), (2, 0), (2, 1)])
    else:
        sys.exit("unknown case " + case)
    with open(output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
