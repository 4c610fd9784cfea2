#!/usr/bin/env python3
"""Writes bracket.stl beside this script: the finished side plate of
bracket.nc as a binary STL mesh (100 x 60 x 10 mm, corners of radius 10,
top face at Z 0), to be loaded as the part beside the program."""
import math
import os
import struct

LENGTH, WIDTH, THICKNESS, RADIUS, SEGMENTS = 100.0, 60.0, 10.0, 10.0, 8


def outline():
    """The plate's outline, counter-clockwise, as (x, y) points."""
    corners = [(LENGTH - RADIUS, RADIUS, -90), (LENGTH - RADIUS, WIDTH - RADIUS, 0),
               (RADIUS, WIDTH - RADIUS, 90), (RADIUS, RADIUS, 180)]
    points = []
    for cx, cy, start in corners:
        for i in range(SEGMENTS + 1):
            a = math.radians(start + 90.0 * i / SEGMENTS)
            points.append((cx + RADIUS * math.cos(a), cy + RADIUS * math.sin(a)))
    return points


def normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return [x / length for x in n]


def triangles():
    ring = outline()
    centre = (LENGTH / 2, WIDTH / 2)
    top, bottom = 0.0, -THICKNESS
    for i in range(len(ring)):
        p, q = ring[i], ring[(i + 1) % len(ring)]
        yield (centre + (top,), p + (top,), q + (top,))
        yield (centre + (bottom,), q + (bottom,), p + (bottom,))
        yield (p + (bottom,), q + (bottom,), q + (top,))
        yield (p + (bottom,), q + (top,), p + (top,))


def main():
    faces = list(triangles())
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bracket.stl")
    with open(path, "wb") as out:
        out.write(b"bracket.nc side plate".ljust(80, b" "))
        out.write(struct.pack("<I", len(faces)))
        for a, b, c in faces:
            out.write(struct.pack("<3f", *normal(a, b, c)))
            for v in (a, b, c):
                out.write(struct.pack("<3f", *v))
            out.write(struct.pack("<H", 0))


if __name__ == "__main__":
    main()
