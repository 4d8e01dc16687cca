#!/usr/bin/env python3
"""Draws the application's brand mark and writes icons/icon.png and icons/icon.ico.

The mark is a two-tone "K" on a dark rounded square. Every size is drawn from the shapes themselves
(not scaled down from a large picture) so the small images stay sharp. The output is deterministic:
running the script again writes the same bytes.

    tools/make_icons.py            # writes icons/ next to this folder
"""
import os
import struct
import zlib

ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)
PNG_SIZE = 256
SAMPLES = 4  # samples per pixel side for anti-aliasing

BACKGROUND_TOP = (0x24, 0x27, 0x31)
BACKGROUND_BOTTOM = (0x0F, 0x10, 0x13)
ACCENT = (0xFF, 0x4F, 0x5E)
SECONDARY = (0x2E, 0xD3, 0xB7)
CORNER_RADIUS = 0.22

# Shapes in unit coordinates (0..1, y downwards), each a convex polygon with its colour.
STEM = ((0.26, 0.20), (0.42, 0.20), (0.42, 0.80), (0.26, 0.80))
UPPER_ARM = ((0.42, 0.47), (0.63, 0.20), (0.82, 0.20), (0.42, 0.66))
LOWER_ARM = ((0.52, 0.55), (0.62, 0.43), (0.84, 0.80), (0.65, 0.80))
SHAPES = ((STEM, ACCENT), (UPPER_ARM, ACCENT), (LOWER_ARM, SECONDARY))


def inside_rounded_square(x, y):
    r = CORNER_RADIUS
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return 0 <= x <= 1 and 0 <= y <= 1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_convex(polygon, x, y):
    sign = 0
    for i, (ax, ay) in enumerate(polygon):
        bx, by = polygon[(i + 1) % len(polygon)]
        cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        if cross != 0:
            if sign == 0:
                sign = 1 if cross > 0 else -1
            elif (cross > 0) != (sign > 0):
                return False
    return True


def sample_colour(x, y):
    """The colour and coverage (0 or 1) of one sample point."""
    if not inside_rounded_square(x, y):
        return (0, 0, 0), 0
    for polygon, colour in SHAPES:
        if inside_convex(polygon, x, y):
            return colour, 1
    t = y
    return tuple(round(a + (b - a) * t) for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM)), 1


def render(size):
    """RGBA rows, top to bottom, straight (not premultiplied) alpha."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            red = green = blue = covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour, coverage = sample_colour(x, y)
                    if coverage:
                        red += colour[0]
                        green += colour[1]
                        blue += colour[2]
                        covered += 1
            if covered:
                row += bytes((round(red / covered), round(green / covered), round(blue / covered),
                              round(255 * covered / SAMPLES ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA, not interlaced
    raw = b"".join(b"\x00" + row for row in render(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        side = 0 if size == 256 else size  # 0 stands for 256 in an icon directory
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    os.makedirs(folder, exist_ok=True)
    images = [(size, png(size)) for size in ICO_SIZES]
    with open(os.path.join(folder, "icon.ico"), "wb") as out:
        out.write(ico(images))
    with open(os.path.join(folder, "icon.png"), "wb") as out:
        out.write(dict(images)[PNG_SIZE])


if __name__ == "__main__":
    main()
