#!/usr/bin/env python3
"""Draw the icon strip shown at the left of the skinned message box.

The strip is a single row of five 40 x 40 cells (error, warning, question,
information, success).  Each cell holds a filled, anti-aliased badge (a circle,
or a rounded triangle for the warning) with a white glyph on it; everything
outside the badge is fully transparent.  Pixels are straight (non-premultiplied)
RGBA.  All arithmetic is plain float / integer math with a fixed evaluation
order and the PNG carries no timestamps, so every run produces the same bytes.

Usage:
    make_message_icons.py --png message_icons.png
    make_message_icons.py --inc message_icons.inc
    make_message_icons.py --describe      # "index x name" per cell

The .inc output is meant to be pulled into an array initialiser:
    static const unsigned char kMessageBoxIconsPng[] = {
    #include "message_icons.inc"
    };
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_tools import encode_inc, encode_png, in_triangle, near_segment, write_bytes, write_inc  # noqa: E402

CELL = 40
CELL_COUNT = 5
SHEET_W = CELL * CELL_COUNT
SHEET_H = CELL

# Cell order is the order the message box indexes the strip with.
ICON_NAMES = ("error", "warning", "question", "information", "success")

# Badge colours (RGB).  The glyphs are always white.
BADGE_RGB = {
    "error": (214, 45, 45),
    "warning": (242, 149, 20),
    "question": (36, 112, 212),
    "information": (36, 112, 212),
    "success": (44, 158, 72),
}
GLYPH_RGB = (255, 255, 255)

CIRCLE_RADIUS = 18.0        # 36 px badge inside the 40 px cell
STROKE = 2.2                # half stroke width of the glyph lines (~4.4 px)

SUPERSAMPLE = 8             # samples per axis for badge and glyph coverage


def cells():
    """Yield (index, x, name) for every cell, left to right."""
    for index, name in enumerate(ICON_NAMES):
        yield index, index * CELL, name


# ---------------------------------------------------------------------------
# Shapes.  Each is a predicate on (u, v): the offset in pixels from the centre
# of the cell, y pointing down.  Pixel (i, j) covers [i, i+1) x [j, j+1), so
# the cell centre sits on a pixel corner and round shapes stay symmetric.
# ---------------------------------------------------------------------------



def in_disc(u, v, cx, cy, r):
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r




def near_arc(u, v, cx, cy, r, start_deg, end_deg, half_width):
    """Stroke along the circle (cx, cy, r) from start_deg to end_deg.

    Angles are measured with y pointing down (90 is straight below the
    centre) and the arc runs in increasing-angle direction; the ends are
    rounded.
    """
    du, dv = u - cx, v - cy
    d = math.sqrt(du * du + dv * dv)
    if abs(d - r) <= half_width:
        a = math.degrees(math.atan2(dv, du))
        rel = (a - start_deg) % 360.0
        if rel <= (end_deg - start_deg) % 360.0:
            return True
    for deg in (start_deg, end_deg):
        rad = math.radians(deg)
        if in_disc(u, v, cx + r * math.cos(rad), cy + r * math.sin(rad),
                   half_width):
            return True
    return False


# Warning badge: a triangle with rounded corners, built as the triangle shrunk
# towards its incentre by the corner radius and then grown back by a stroke of
# that radius, so the straight edges coincide with the outer triangle's.
TRI_OUTER = ((0.0, -18.5), (19.5, 16.5), (-19.5, 16.5))
TRI_CORNER = 3.0


def _shrunk_triangle(pts, r):
    (ax, ay), (bx, by), (cx, cy) = pts
    la = math.hypot(bx - cx, by - cy)   # side opposite a
    lb = math.hypot(cx - ax, cy - ay)
    lc = math.hypot(ax - bx, ay - by)
    per = la + lb + lc
    ix = (la * ax + lb * bx + lc * cx) / per
    iy = (la * ay + lb * by + lc * cy) / per
    area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
    inradius = 2 * area / per
    k = 1.0 - r / inradius
    return tuple((ix + (px - ix) * k, iy + (py - iy) * k) for px, py in pts)


TRI_INNER = _shrunk_triangle(TRI_OUTER, TRI_CORNER)


def badge_circle(u, v):
    return u * u + v * v <= CIRCLE_RADIUS * CIRCLE_RADIUS


def badge_triangle(u, v):
    a, b, c = TRI_INNER
    if in_triangle(u, v, a, b, c):
        return True
    return (near_segment(u, v, a[0], a[1], b[0], b[1], TRI_CORNER)
            or near_segment(u, v, b[0], b[1], c[0], c[1], TRI_CORNER)
            or near_segment(u, v, c[0], c[1], a[0], a[1], TRI_CORNER))


def glyph_error(u, v):
    return (near_segment(u, v, -7.0, -7.0, 7.0, 7.0, STROKE)
            or near_segment(u, v, -7.0, 7.0, 7.0, -7.0, STROKE))


def glyph_warning(u, v):
    # Sits a little low: the triangle's mass is towards its base.
    if in_disc(u, v, 0.0, 10.5, 2.4):
        return True
    # Bar slightly wider at the top, like a printed exclamation mark.
    if -7.5 <= v <= 5.0:
        t = (v + 7.5) / 12.5
        half = 2.5 - 0.9 * t
        return -half <= u <= half
    return in_disc(u, v, 0.0, -7.5, 2.5)


def glyph_question(u, v):
    # Hook: an arc over the top from the left, ending down-right of its
    # centre, then a short stroke into the stem and the dot below.
    if near_arc(u, v, 0.0, -4.5, 5.5, 160.0, 60.0, STROKE):
        return True
    end_u = 5.5 * math.cos(math.radians(60.0))
    end_v = -4.5 + 5.5 * math.sin(math.radians(60.0))
    if near_segment(u, v, end_u, end_v, 0.0, 3.0, STROKE):
        return True
    if near_segment(u, v, 0.0, 3.0, 0.0, 4.5, STROKE):
        return True
    return in_disc(u, v, 0.0, 10.0, 2.4)


def glyph_information(u, v):
    if in_disc(u, v, 0.0, -9.0, 2.6):
        return True
    # Stem with a small lead-in serif at the top left and a foot at the base.
    if -2.3 <= u <= 2.3 and -4.0 <= v <= 10.0:
        return True
    if -5.0 <= u <= 2.3 and -4.0 <= v <= -2.0:
        return True
    return -5.0 <= u <= 5.0 and 8.5 <= v <= 10.5


def glyph_success(u, v):
    return (near_segment(u, v, -8.0, 0.5, -2.5, 6.0, STROKE)
            or near_segment(u, v, -2.5, 6.0, 8.5, -6.0, STROKE))


ICONS = {
    "error": (badge_circle, glyph_error),
    "warning": (badge_triangle, glyph_warning),
    "question": (badge_circle, glyph_question),
    "information": (badge_circle, glyph_information),
    "success": (badge_circle, glyph_success),
}


# ---------------------------------------------------------------------------
# Rendering.
# ---------------------------------------------------------------------------

def shade(badge, glyph, badge_rgb, cx, cy, i, j):
    """Straight-alpha RGBA of pixel (i, j) from supersampled coverage.

    Alpha is the badge coverage; the colour is the mix of badge colour and
    glyph colour over the samples that fall on the badge.
    """
    n = SUPERSAMPLE
    inside = 0
    on_glyph = 0
    for sy in range(n):
        v = j + (sy + 0.5) / n - cy
        for sx in range(n):
            u = i + (sx + 0.5) / n - cx
            if badge(u, v):
                inside += 1
                if glyph(u, v):
                    on_glyph += 1
    if inside == 0:
        return (0, 0, 0, 0)
    on_badge = inside - on_glyph

    def ch(b, g):
        return (b * on_badge + g * on_glyph + inside // 2) // inside

    alpha = (inside * 255 + (n * n) // 2) // (n * n)
    return (ch(badge_rgb[0], GLYPH_RGB[0]), ch(badge_rgb[1], GLYPH_RGB[1]),
            ch(badge_rgb[2], GLYPH_RGB[2]), alpha)


def render():
    """Return the strip as a list of rows, each a bytearray of RGBA."""
    rows = [bytearray(SHEET_W * 4) for _ in range(SHEET_H)]
    for _index, x, name in cells():
        badge, glyph = ICONS[name]
        rgb = BADGE_RGB[name]
        cx, cy = x + CELL / 2, CELL / 2
        for j in range(SHEET_H):
            row = rows[j]
            for i in range(x, x + CELL):
                row[i * 4:i * 4 + 4] = bytes(
                    shade(badge, glyph, rgb, cx, cy, i, j))
    return rows










def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Draw the message box icon strip.")
    ap.add_argument("--png", metavar="PATH", help="write the strip as PNG")
    ap.add_argument("--inc", metavar="PATH",
                    help="write the PNG bytes as a C++ initialiser fragment")
    ap.add_argument("--describe", action="store_true",
                    help="print 'index x name' for every cell")
    args = ap.parse_args(argv)

    if not (args.png or args.inc or args.describe):
        ap.error("nothing to do: give --png, --inc or --describe")

    if args.describe:
        for index, x, name in cells():
            print("%d %d %s" % (index, x, name))

    if args.png or args.inc:
        data = encode_png(render(), SHEET_W, SHEET_H)
        if args.png:
            write_bytes(args.png, data)
        if args.inc:
            write_inc(args.inc, encode_inc(data, "Message box icon strip (PNG, %d x %d RGBA)" % (SHEET_W, SHEET_H), "tools/make_message_icons.py"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
