"""A small baseline JPEG encoder (8-bit, YCbCr 4:4:4, one interleaved scan, the
usual Huffman tables) for the skin pictures. Integer rounding throughout, no
timestamps: the same pixels always give the same bytes."""

import math
import struct

# Quantisation table in natural (row by row) order; scaled by `quality`.
BASE_QUANT = (
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
)

DC_BITS = (0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0)
DC_VALS = tuple(range(12))
AC_BITS = (0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D)
AC_VALS = (
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52,
    0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A,
    *range(0x16, 0x1B), *range(0x25, 0x2B), *range(0x34, 0x3B), *range(0x43, 0x4B),
    *range(0x53, 0x5B), *range(0x63, 0x6B), *range(0x73, 0x7B), *range(0x83, 0x8B),
    *range(0x92, 0x9B), *range(0xA2, 0xAB), *range(0xB2, 0xBB), *range(0xC2, 0xCB),
    *range(0xD2, 0xDB), *range(0xE1, 0xEB), *range(0xF1, 0xFB),
)
assert len(AC_VALS) == sum(AC_BITS) == 162


def zigzag_order():
    order = []
    for s in range(15):
        cells = [(r, s - r) for r in range(8) if 0 <= s - r < 8]
        if s % 2 == 0:
            cells.reverse()
        order.extend(r * 8 + c for r, c in cells)
    return order


ZIGZAG = zigzag_order()


def huffman_codes(bits, vals):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


DC_CODES = huffman_codes(DC_BITS, DC_VALS)
AC_CODES = huffman_codes(AC_BITS, AC_VALS)

# Scaled cosine basis: COS[u][x] = c(u)/2 * cos((2x+1)u pi/16).
COS = [[(math.sqrt(0.5) if u == 0 else 1.0) / 2 * math.cos((2 * x + 1) * u * math.pi / 16)
        for x in range(8)] for u in range(8)]


def fdct(block):
    """2-D DCT of 64 level-shifted samples (row by row)."""
    rows = [block[r * 8:r * 8 + 8] for r in range(8)]
    tmp = [[sum(cu[x] * row[x] for x in range(8)) for cu in COS] for row in rows]
    out = [0.0] * 64
    for v in range(8):
        cv = COS[v]
        for u in range(8):
            out[v * 8 + u] = sum(cv[y] * tmp[y][u] for y in range(8))
    return out


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | (code & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


def category(value):
    value = abs(value)
    size = 0
    while value:
        size += 1
        value >>= 1
    return size


def put_value(writer, value, size):
    if size:
        writer.put(value if value > 0 else value + (1 << size) - 1, size)


def encode_block(writer, coeffs, previous_dc):
    dc = coeffs[0]
    diff = dc - previous_dc
    size = category(diff)
    writer.put(*DC_CODES[size])
    put_value(writer, diff, size)
    run = 0
    for k in range(1, 64):
        value = coeffs[k]
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*AC_CODES[0xF0])
            run -= 16
        size = category(value)
        writer.put(*AC_CODES[(run << 4) | size])
        put_value(writer, value, size)
        run = 0
    if run:
        writer.put(*AC_CODES[0x00])
    return dc


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def encode_jpeg(pixel, width, height, quality=90):
    """JPEG bytes of the picture whose pixel(x, y) gives (r, g, b) in 0..255."""
    scale = 5000 // quality if quality < 50 else 200 - quality * 2
    quant = [min(255, max(1, (q * scale + 50) // 100)) for q in BASE_QUANT]

    # Colour planes, edges repeated out to whole blocks.
    bw, bh = (width + 7) // 8, (height + 7) // 8
    planes = ([], [], [])
    for y in range(bh * 8):
        rows = ([], [], [])
        for x in range(bw * 8):
            r, g, b = pixel(min(x, width - 1), min(y, height - 1))
            rows[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            rows[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            rows[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
        for plane, row in zip(planes, rows):
            plane.append(row)

    writer = BitWriter()
    previous = [0, 0, 0]
    for by in range(bh):
        for bx in range(bw):
            for c in range(3):
                plane = planes[c]
                block = [v for r in range(8) for v in plane[by * 8 + r][bx * 8:bx * 8 + 8]]
                spectrum = fdct(block)
                coeffs = [int(round(spectrum[ZIGZAG[k]] / quant[ZIGZAG[k]])) for k in range(64)]
                previous[c] = encode_block(writer, coeffs, previous[c])
    writer.flush()

    jfif = b"JFIF\x00" + struct.pack(">BBBHHBB", 1, 1, 0, 1, 1, 0, 0)
    dqt = bytes([0]) + bytes(quant[ZIGZAG[k]] for k in range(64))
    sof = struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])
    dht = (bytes([0x00]) + bytes(DC_BITS) + bytes(DC_VALS)
           + bytes([0x10]) + bytes(AC_BITS) + bytes(AC_VALS))
    sos = bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0])
    return (b"\xFF\xD8" + segment(0xE0, jfif) + segment(0xDB, dqt) + segment(0xC0, sof)
            + segment(0xC4, dht) + segment(0xDA, sos) + bytes(writer.out) + b"\xFF\xD9")
