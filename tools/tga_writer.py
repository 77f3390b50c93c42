"""Run-length TGA writing (type 10, top row first) shared by the content tools."""

import struct


def rle_tga(width, height, bits, descriptor, pixels):
    """pixels: rows top first, each a list of byte tuples ((b, g, r) or
    (b, g, r, a)); bits and descriptor go into the header as they are.
    Packets stay inside rows."""
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, width, height, bits, descriptor))
    for row in pixels:
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            if run > 1:
                out.append(0x80 | (run - 1))
                out += bytes(row[x])
                x += run
                continue
            start = x
            x += 1
            while x < width and x - start < 128 and (x + 1 >= width or row[x + 1] != row[x]):
                x += 1
            out.append(x - start - 1)
            for pixel in row[start:x]:
                out += bytes(pixel)
    return bytes(out)
