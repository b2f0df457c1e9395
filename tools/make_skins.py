#!/usr/bin/env python3
"""Draw the skin folder that ships beside Skelvane.exe:

    0.jpg, 1.jpg, 2.jpg   698 x 420 backgrounds (default: sky blue waves;
                          black: charcoal with a faint grid; colourful: a hue
                          sweep with soft rings)
    01.cur                32 x 32 arrow cursor, hot spot at its tip
    Velmora.png           98 x 49 floating-window badge with transparent corners

Every value comes from integer or fixed float arithmetic and no file carries a
timestamp, so each run writes the same bytes.

Usage: make_skins.py --out FOLDER
"""

import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jpeg_tools import encode_jpeg  # noqa: E402
from png_tools import encode_png, in_triangle, write_bytes  # noqa: E402

WIDTH, HEIGHT = 698, 420


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def default_skin(x, y):
    # Sky gradient from top to bottom, with two soft light waves.
    base = mix((72, 150, 222), (196, 228, 250), y / HEIGHT)
    wave1 = 300 + 40 * math.sin(x / 70.0)
    wave2 = 345 + 28 * math.sin(x / 45.0 + 1.3)
    light = 0.0
    if y > wave1:
        light += 0.18
    if y > wave2:
        light += 0.14
    return tuple(clamp(c + (255 - c) * light) for c in base)


def black_skin(x, y):
    # Charcoal, darker at the edges, with a faint 24-pixel grid.
    dx, dy = (x - WIDTH / 2) / WIDTH, (y - HEIGHT / 2) / HEIGHT
    shade = 52 - 60 * (dx * dx + dy * dy)
    grid = 10 if (x % 24 == 0 or y % 24 == 0) else 0
    return (clamp(shade + grid), clamp(shade + grid + 2), clamp(shade + grid + 6))


def hue(h):
    h = (h % 1.0) * 6
    i, f = int(h), h - int(h)
    table = ((1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f))
    return table[i]


def colourful_skin(x, y):
    # A diagonal hue sweep, pale, with soft rings around two centres.
    r, g, b = hue((x + y * 0.6) / 900.0)
    ring = 0.0
    for cx, cy, period in ((160, 120, 38.0), (560, 330, 46.0)):
        d = math.hypot(x - cx, y - cy)
        ring += 0.08 * (1 + math.cos(d / period * 2 * math.pi)) * max(0.0, 1 - d / 400.0)
    pale = 0.45 + ring
    return tuple(clamp(255 * (c + (1 - c) * pale)) for c in (r, g, b))


def badge_png():
    # A rounded pill in blue with a white "V" mark; corners fully transparent.
    w, h, radius = 98, 49, 22
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            cx = min(max(x + 0.5, radius + 1), w - radius - 1)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - h / 2)
            if d > radius + 1:
                row += bytes((0, 0, 0, 0))
                continue
            alpha = clamp(255 * min(1.0, radius + 1 - d))
            top = 1 - y / h
            colour = (clamp(40 + 60 * top), clamp(110 + 80 * top), clamp(210 + 40 * top))
            mark = (in_triangle(x, y, (30, 12), (40, 12), (49, 38)) or in_triangle(x, y, (49, 38), (58, 12), (68, 12))
                    or in_triangle(x, y, (40, 12), (49, 38), (44, 38)) or in_triangle(x, y, (58, 12), (54, 38), (49, 38)))
            if mark:
                colour = (255, 255, 255)
            row += bytes((colour[0], colour[1], colour[2], alpha))
        rows.append(row)
    return encode_png(rows, w, h)


def arrow_cursor():
    # 32 x 32, 32-bit colour with an AND mask; black-edged white arrow, tip at (1, 1).
    size = 32
    inside = lambda x, y: in_triangle(x, y, (1, 1), (1, 19), (13, 14)) or in_triangle(
        x, y, (5, 13), (9, 12), (12, 21)) or in_triangle(x, y, (5, 13), (12, 21), (9, 22))
    edge = lambda x, y: inside(x, y) and not all(
        inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):  # bottom-up rows
        bits = 0
        for x in range(size):
            if inside(x, y):
                shade = 0 if edge(x, y) else 255
                pixels += bytes((shade, shade, shade, 255))
            else:
                pixels += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + bytes(pixels) + bytes(mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 1, len(image), 6 + 16)
    return directory + entry + image


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, skin in (("0.jpg", default_skin), ("1.jpg", black_skin), ("2.jpg", colourful_skin)):
        write_bytes(os.path.join(args.out, name), encode_jpeg(skin, WIDTH, HEIGHT))
    write_bytes(os.path.join(args.out, "Velmora.png"), badge_png())
    write_bytes(os.path.join(args.out, "01.cur"), arrow_cursor())


if __name__ == "__main__":
    main()
