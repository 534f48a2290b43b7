#!/usr/bin/env python3
"""Draws the window icon: one 48 x 48 picture of 32 bits per pixel, written
as a .ico with a BMP image (BITMAPINFOHEADER, bottom-up BGRA, AND mask).

    python3 make_icon.py kethra.ico
"""
import math
import struct
import sys

SIZE = 48


def pixel(x, y):
    """A red card with a gold border and a gold blade across it."""
    cx, cy = x + 0.5, y + 0.5
    left, top, right, bottom, radius = 8, 3, 40, 45, 5
    # Rounded card: distance outside the rounded rectangle.
    qx = max(left + radius - cx, 0, cx - (right - radius))
    qy = max(top + radius - cy, 0, cy - (bottom - radius))
    outside = math.hypot(qx, qy) - radius
    if outside > 1:
        return (0, 0, 0, 0)
    alpha = 255 if outside <= 0 else int(255 * (1 - outside))
    inner = min(cx - left, right - cx, cy - top, bottom - cy)
    if inner < 2.5:
        return (224, 180, 64, alpha)          # gold border
    # The blade: a thick diagonal from lower left to upper right, with a hilt.
    t = (cx - cy + 0.0) / math.sqrt(2)
    along = (cx + cy) / math.sqrt(2)
    if abs(t) < 2.2 and 14 < along < 58:
        shade = 235 - int(abs(t) * 30)
        return (shade, shade, min(255, shade + 10), alpha)
    if abs(along - 22) < 1.6 and abs(t) < 7:
        return (224, 180, 64, alpha)          # hilt guard
    glow = int(40 * (1 - inner / 20)) if inner < 20 else 0
    return (min(255, 150 + glow), 24, 32, alpha)  # card red (r, g, b)


def main(path):
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):           # BMP rows bottom-up
        row = bytearray()
        bits = 0
        mask = bytearray()
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            row += bytes((b, g, r, a))
            bits = (bits << 1) | (1 if a == 0 else 0)
            if x % 8 == 7:
                mask.append(bits)
                bits = 0
        while len(mask) % 4:
            mask.append(0)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "kethra.ico")
