#!/usr/bin/env python3
"""Draws the program's two icons and writes them as .ico files (32 x 32 and 16 x 16, 32-bit
with alpha). The pictures are simple shapes supersampled for smooth edges.

    Tintwell.ico  a sheet of paper with lines of code in the element colours
    Busy.ico      the same sheet, faded, under an hourglass

Run it from this folder after changing a picture; the .ico files are committed."""

import struct

SUPER = 8  # samples per pixel along each axis


def inside_rect(x, y, l, t, r, b):
    return l <= x < r and t <= y < b


def page(x, y):
    """The sheet, on a 32-unit grid: body with the top-right corner folded."""
    if not inside_rect(x, y, 5, 2, 27, 30):
        return None
    if x + (2 - y) > 27 - 7 + 0:  # beyond the fold line: cut off
        if x - 20 > y - 2:
            return None
    if x >= 20 and y < 9 and x - 20 <= y - 2:
        return (0xD8, 0xD8, 0xD8)  # the folded flap
    if not inside_rect(x, y, 6, 3, 26, 29) and not (x >= 20 and y < 9):
        return (0x50, 0x50, 0x60)  # outline
    return (0xFF, 0xFF, 0xFF)


CODE_LINES = [  # (top, left, right, colour)
    (11, 8, 15, (0x20, 0x30, 0xC0)),   # keyword blue
    (11, 16, 23, (0x20, 0x20, 0x20)),
    (15, 10, 14, (0x20, 0x20, 0x20)),
    (15, 15, 19, (0xE0, 0x10, 0x10)),  # number red
    (19, 10, 21, (0xD0, 0x00, 0xD0)),  # string fuchsia
    (23, 8, 22, (0x10, 0x80, 0x10)),   # comment green
]


def code(x, y):
    for top, left, right, colour in CODE_LINES:
        if inside_rect(x, y, left, top, right, top + 2):
            return colour
    return None


def hourglass(x, y):
    """An hourglass over the lower right, on the same 32-unit grid."""
    cx, top, bottom = 22, 12, 31
    if inside_rect(x, y, cx - 8, top, cx + 8, top + 2) or inside_rect(x, y, cx - 8, bottom - 2, cx + 8, bottom):
        return (0x6A, 0x3A, 0x10)  # the two caps
    mid = (top + bottom) / 2
    half = 6 * abs(y - mid) / (mid - top - 2) + 0.8
    if top + 2 <= y < bottom - 2 and abs(x - cx) <= half:
        if abs(x - cx) >= half - 1.2:
            return (0x6A, 0x3A, 0x10)  # glass outline
        sand = (y > mid + 3) or (y < mid - 1 and y > top + 4 and abs(x - cx) < half - 1.2)
        return (0xF0, 0xB0, 0x20) if sand else (0xF4, 0xF4, 0xFF)
    return None


def fade(colour):
    return tuple(c + (0xFF - c) * 6 // 10 for c in colour)


def app_picture(x, y):
    c = page(x, y)
    if c is None:
        return None
    return code(x, y) if c == (0xFF, 0xFF, 0xFF) and code(x, y) else c


def busy_picture(x, y):
    h = hourglass(x, y)
    if h is not None:
        return h
    c = app_picture(x, y)
    return fade(c) if c is not None else None


def render(picture, size):
    """BGRA rows, top row first."""
    rows = []
    scale = 32 / size
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPER):
                for sx in range(SUPER):
                    x = (px + (sx + 0.5) / SUPER) * scale
                    y = (py + (sy + 0.5) / SUPER) * scale
                    c = picture(x, y)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            n = SUPER * SUPER
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                a = acc[3]
                row.append((acc[2] // a, acc[1] // a, acc[0] // a, 255 * a // n))
        rows.append(row)
    return rows


def ico_image(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for i, p in enumerate(row):
            if p[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(bits)
    return header + pixels + mask


def write_ico(path, picture):
    images = [ico_image(render(picture, size)) for size in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    write_ico("Tintwell.ico", app_picture)
    write_ico("Busy.ico", busy_picture)
