#!/usr/bin/env python3
"""Writes icon.bmp, the toolbar picture: an end mill over the toolpath it cuts.

16 x 16 pixels, 8 bits per pixel with a 256-colour palette. No pixel and no
palette entry is Fuchsia (255, 0, 255), the colour the tab icon treats as
transparent. Run once; the .bmp is kept with the sources.
"""
import struct
import sys

PICTURE = [
    "................",
    "........kkkk....",
    "........kssk....",
    "........kssk....",
    "........kssk....",
    ".......kkkkkk...",
    ".......kfFfFk...",
    ".......kFfFfk...",
    ".......kfFfFk...",
    ".......kFfFfk...",
    ".......kkkkkk...",
    "........kffk....",
    "b.............rr",
    ".b....b...rrrr..",
    "..b..b.b.rr.....",
    "...bb...bb......",
]

COLOURS = {  # character: (red, green, blue)
    ".": (255, 255, 255),
    "k": (60, 60, 70),
    "s": (190, 195, 200),
    "f": (120, 125, 135),
    "F": (225, 228, 232),
    "b": (20, 90, 210),
    "r": (235, 110, 0),
}


def main(path):
    order = list(COLOURS)
    palette = [COLOURS[c] for c in order] + [(0, 0, 0)] * (256 - len(order))
    assert (255, 0, 255) not in palette
    assert len(PICTURE) == 16 and all(len(row) == 16 for row in PICTURE)
    pixels = b"".join(bytes(order.index(c) for c in row) for row in reversed(PICTURE))
    palette_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(palette_bytes)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette_bytes + pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "icon.bmp")
