#!/usr/bin/env python3
"""Draw the caption-button sprite sheet used by the skinned window frame.

The sheet is a single row of 24 cells, three per button kind (normal, hover,
pressed).  The frame code blits each cell with the source rectangle
(x, 2, width, 19), so rows 0 and 1 are never shown and the visible part of a
cell is rows 2..19.  Everything here is integer / exactly-representable float
arithmetic and the PNG carries no timestamps, so every run produces the same
bytes.

Usage:
    make_caption_sprite.py --png caption_sprite.png
    make_caption_sprite.py --inc caption_sprite.inc
    make_caption_sprite.py --describe      # "kind state x width" per cell
    make_caption_sprite.py --probe         # "kind state x y" of a glyph pixel

The .inc output is meant to be pulled into an array initialiser:
    static const unsigned char kCaptionSpritePng[] = {
    #include "caption_sprite.inc"
    };
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_tools import encode_inc, encode_png, in_triangle, near_segment, write_bytes, write_inc  # noqa: E402

SHEET_W = 729
SHEET_H = 20

# Visible rows of every cell (inclusive).
VIS_TOP = 2
VIS_BOTTOM = 19

STATES = ("normal", "hover", "pressed")

# kind -> (glyph name, cell width, left edge per state)
# The kind numbers are the caption-button bit values used by the frame code.
LAYOUT = (
    (4, "close", 39, (0, 40, 80)),
    (8, "maximize", 28, (120, 149, 178)),
    (8, "restore", 28, (207, 236, 265)),
    (16, "minimize", 28, (294, 323, 352)),
    (32, "menu", 28, (381, 410, 439)),
    (64, "skins", 28, (468, 497, 526)),
    (128, "chat", 28, (555, 584, 613)),
    (256, "gear", 28, (642, 671, 700)),
)

# Background colours (RGB); alpha comes from the vertical ramp below.
HOVER_CLOSE = (244, 55, 11)
HOVER_OTHER = (10, 178, 240)
PRESSED_CLOSE = (177, 37, 0)
PRESSED_OTHER = (0, 137, 188)

SHEEN_ALPHA = (30, 0)       # normal: top, bottom
FILL_ALPHA = (200, 25)      # hover / pressed: top, bottom

SUPERSAMPLE = 4             # samples per axis for glyph coverage


def cells():
    """Yield (kind, glyph, state, x, width) for every cell, left to right."""
    for kind, glyph, width, xs in LAYOUT:
        for state, x in zip(STATES, xs):
            yield kind, glyph, state, x, width


# ---------------------------------------------------------------------------
# Glyph shapes.  Each is a predicate on (u, v): the offset in pixels from the
# centre of the cell's visible area, y pointing down.  Pixel (i, j) covers
# [i, i+1) x [j, j+1), so in 28 px cells integer u/v edges fall on pixel
# boundaries and stay crisp.
# ---------------------------------------------------------------------------

def in_rect(u, v, x0, y0, x1, y1):
    return x0 <= u < x1 and y0 <= v < y1


def in_frame(u, v, x0, y0, x1, y1, t=1):
    return in_rect(u, v, x0, y0, x1, y1) and not in_rect(
        u, v, x0 + t, y0 + t, x1 - t, y1 - t)






def in_round_rect(u, v, x0, y0, x1, y1, r):
    if not in_rect(u, v, x0, y0, x1, y1):
        return False
    cx = min(max(u, x0 + r), x1 - r)
    cy = min(max(v, y0 + r), y1 - r)
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def glyph_close(u, v):
    return (near_segment(u, v, -4.5, -4.5, 4.5, 4.5, 0.75)
            or near_segment(u, v, -4.5, 4.5, 4.5, -4.5, 0.75))


def glyph_maximize(u, v):
    return in_frame(u, v, -5, -5, 5, 5)


def glyph_restore(u, v):
    front = (-5, -3, 3, 5)
    if in_frame(u, v, *front):
        return True
    return in_frame(u, v, -3, -5, 5, 3) and not in_rect(u, v, *front)


def glyph_minimize(u, v):
    return in_rect(u, v, -5, -1, 5, 1)


def glyph_menu(u, v):
    if in_frame(u, v, -5, -5, 5, 5):
        return True
    # Stepped down-pointing triangle: rows of 6, 4 and 2 pixels.
    return (in_rect(u, v, -3, -1, 3, 0) or in_rect(u, v, -2, 0, 2, 1)
            or in_rect(u, v, -1, 1, 1, 2))


SHIRT = (
    ".###..###.",
    "##########",
    "##########",
    "##########",
    "..######..",
    "..######..",
    "..######..",
    "..######..",
    "..######..",
    "..######..",
)


def glyph_skins(u, v):
    col, row = math.floor(u) + 5, math.floor(v) + 5
    if 0 <= row < len(SHIRT) and 0 <= col < len(SHIRT[row]):
        return SHIRT[row][col] == "#"
    return False


def glyph_chat(u, v):
    if in_round_rect(u, v, -5, -5, 5, 2, 2):
        return True
    return in_triangle(u, v, (-4.0, 1.0), (0.5, 1.0), (-4.0, 5.0))


GEAR_TEETH = 8
GEAR_TIP = 5.0
GEAR_BODY = 3.3
GEAR_HOLE = 1.6
GEAR_TOOTH_HALF = 1.0


def glyph_gear(u, v):
    rr = u * u + v * v
    if rr < GEAR_HOLE * GEAR_HOLE:
        return False
    if rr <= GEAR_BODY * GEAR_BODY:
        return True
    if rr > GEAR_TIP * GEAR_TIP * 2:
        return False
    for k in range(GEAR_TEETH):
        # Axis-aligned teeth use exact directions so their edges stay crisp.
        if k % 2 == 0:
            c, s = ((1, 0), (0, 1), (-1, 0), (0, -1))[k // 2]
        else:
            a = 2 * math.pi * k / GEAR_TEETH
            c, s = math.cos(a), math.sin(a)
        along = u * c + v * s
        across = -u * s + v * c
        if 0 <= along < GEAR_TIP and -GEAR_TOOTH_HALF <= across < GEAR_TOOTH_HALF:
            return True
    return False


GLYPHS = {
    "close": glyph_close,
    "maximize": glyph_maximize,
    "restore": glyph_restore,
    "minimize": glyph_minimize,
    "menu": glyph_menu,
    "skins": glyph_skins,
    "chat": glyph_chat,
    "gear": glyph_gear,
}

# A point (u, v) known to lie on the solid part of each glyph; used by --probe
# so checks don't have to know which glyphs are hollow in the middle.
PROBE = {
    "close": (0, 0),
    "maximize": (-5, 0),
    "restore": (-5, 1),
    "minimize": (0, 0),
    "menu": (0, 0),
    "skins": (0, 0),
    "chat": (0, 0),
    "gear": (3, 0),
}


def cell_centre(x, width):
    """Centre of a cell's visible area in sheet pixel coordinates."""
    return x + width / 2, (VIS_TOP + VIS_BOTTOM + 1) / 2


def probe_pixel(glyph, x, width):
    cx, cy = cell_centre(x, width)
    u, v = PROBE[glyph]
    return math.floor(cx + u), math.floor(cy + v)


# ---------------------------------------------------------------------------
# Rendering.
# ---------------------------------------------------------------------------

def ramp(top, bottom, row):
    """Integer linear ramp over the visible rows, rounded to nearest."""
    span = VIS_BOTTOM - VIS_TOP
    t = row - VIS_TOP
    return (top * (span - t) + bottom * t + span // 2) // span


def background(glyph, state, row):
    if state == "normal":
        return (255, 255, 255, ramp(SHEEN_ALPHA[0], SHEEN_ALPHA[1], row))
    if state == "hover":
        rgb = HOVER_CLOSE if glyph == "close" else HOVER_OTHER
    else:
        rgb = PRESSED_CLOSE if glyph == "close" else PRESSED_OTHER
    return rgb + (ramp(FILL_ALPHA[0], FILL_ALPHA[1], row),)


def over(src, dst):
    """Non-premultiplied 'src over dst', 8-bit integer math."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    if sa == 255:
        return src
    if sa == 0:
        return dst
    # dst weight scaled by 255*255 to keep everything integral.
    dw = da * (255 - sa)
    out_a255 = sa * 255 + dw          # = out_alpha * 255
    if out_a255 == 0:
        return (0, 0, 0, 0)

    def ch(s, d):
        return (s * sa * 255 + d * dw + out_a255 // 2) // out_a255

    out_a = (out_a255 + 127) // 255
    return (ch(sr, dr), ch(sg, dg), ch(sb, db), out_a)


def coverage(shape, cx, cy, i, j):
    n = SUPERSAMPLE
    hits = 0
    for sy in range(n):
        v = j + (sy + 0.5) / n - cy
        for sx in range(n):
            u = i + (sx + 0.5) / n - cx
            if shape(u, v):
                hits += 1
    return (hits * 255 + (n * n) // 2) // (n * n)


def render():
    """Return the sheet as a list of rows, each a bytearray of RGBA."""
    rows = [bytearray(SHEET_W * 4) for _ in range(SHEET_H)]
    for _kind, glyph, state, x, width in cells():
        shape = GLYPHS[glyph]
        cx, cy = cell_centre(x, width)
        for j in range(VIS_TOP, VIS_BOTTOM + 1):
            bg = background(glyph, state, j)
            row = rows[j]
            for i in range(x, x + width):
                a = coverage(shape, cx, cy, i, j)
                px = over((255, 255, 255, a), bg)
                if px[3] == 0:
                    px = (0, 0, 0, 0)
                row[i * 4:i * 4 + 4] = bytes(px)
    return rows










def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Draw the caption-button sprite sheet.")
    ap.add_argument("--png", metavar="PATH", help="write the sheet as PNG")
    ap.add_argument("--inc", metavar="PATH",
                    help="write the PNG bytes as a C++ initialiser fragment")
    ap.add_argument("--describe", action="store_true",
                    help="print 'kind state x width' for every cell")
    ap.add_argument("--probe", action="store_true",
                    help="print 'kind state x y' of an opaque glyph pixel "
                         "in every cell")
    args = ap.parse_args(argv)

    if not (args.png or args.inc or args.describe or args.probe):
        ap.error("nothing to do: give --png, --inc, --describe or --probe")

    if args.describe:
        for kind, _glyph, state, x, width in cells():
            print("%d %s %d %d" % (kind, state, x, width))
    if args.probe:
        for kind, glyph, state, x, width in cells():
            px, py = probe_pixel(glyph, x, width)
            print("%d %s %d %d" % (kind, state, px, py))

    if args.png or args.inc:
        data = encode_png(render(), SHEET_W, SHEET_H)
        if args.png:
            write_bytes(args.png, data)
        if args.inc:
            write_inc(args.inc, encode_inc(data, "Caption-button sprite sheet (PNG, %d x %d RGBA)" % (SHEET_W, SHEET_H), "tools/make_caption_sprite.py"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
