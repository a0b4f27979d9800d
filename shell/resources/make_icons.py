#!/usr/bin/env python3
"""Draws the program's two icons and writes them as .ico files, each with a 16, 20, 24, 32,
40 and 48 pixel image (32-bit with alpha), the sizes the shell asks for at 100 % to 300 %.

    Tintwell.ico  a sheet of paper with lines of code in the element colours
    Busy.ico      the same sheet, faded, under an hourglass

Every size is drawn on its own pixel grid rather than scaled from another: the sheet's
edges, the fold and the lines of code fall on whole pixels, the outline stays one pixel
wide, and smaller sheets carry fewer and thinner lines, so that each image is sharp.

Run it from this folder after changing a picture; the .ico files are committed.
    --preview DIR  also writes each image as a PNG, enlarged, to look at"""

import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48)

OUTLINE = (0x50, 0x50, 0x60)
PAPER = (0xFF, 0xFF, 0xFF)
FLAP = (0xD8, 0xD8, 0xD8)
PLAIN = (0x20, 0x20, 0x20)
KEYWORD = (0x20, 0x30, 0xC0)
NUMBER = (0xE0, 0x10, 0x10)
STRING = (0xD0, 0x00, 0xD0)
COMMENT = (0x10, 0x80, 0x10)
GLASS = (0x6A, 0x3A, 0x10)
SAND = (0xF0, 0xB0, 0x20)
AIR = (0xF4, 0xF4, 0xFF)

# Per size: the sheet (left, top, right, bottom: pixels from left to right - 1), the fold's
# width, the lines' thickness and pitch, and how many lines of code fit.
SHEETS = {
    16: dict(sheet=(2, 0, 14, 16), fold=4, thick=1, pitch=2, lines=4),
    20: dict(sheet=(3, 1, 17, 19), fold=5, thick=1, pitch=3, lines=4),
    24: dict(sheet=(3, 1, 21, 23), fold=6, thick=2, pitch=3, lines=5),
    32: dict(sheet=(5, 2, 27, 30), fold=7, thick=2, pitch=4, lines=5),
    40: dict(sheet=(6, 2, 34, 38), fold=9, thick=2, pitch=4, lines=7),
    48: dict(sheet=(7, 3, 41, 45), fold=11, thick=3, pitch=5, lines=7),
}

# The code on the sheet, one row of segments per line: (indent, share of the line, colour).
# A line's segments run from its indent; a gap of one pixel separates two of them.
CODE = [
    [(0, 0.45, KEYWORD), (0, 0.55, PLAIN)],
    [(1, 0.45, PLAIN), (1, 0.35, NUMBER)],
    [(1, 0.80, STRING)],
    [(0, 1.00, COMMENT)],
    [(1, 0.35, KEYWORD), (1, 0.50, PLAIN)],
    [(2, 0.60, PLAIN)],
    [(0, 0.30, PLAIN)],
]


def sheet_picture(size):
    """A function of a pixel's (x, y) giving its colour or None (transparent)."""
    layout = SHEETS[size]
    left, top, right, bottom = layout["sheet"]
    fold = layout["fold"]
    fold_x = right - fold  # the flap's left column
    fold_y = top + fold  # the row below the flap

    pixels = {}
    for y in range(top, bottom):
        for x in range(left, right):
            # Past the fold's diagonal the corner is cut away.
            if x >= fold_x and y < fold_y and (x - fold_x) > (y - top):
                continue
            on_edge = x in (left, right - 1) or y in (top, bottom - 1)
            on_diagonal = x >= fold_x and y < fold_y and (x - fold_x) == (y - top)
            on_flap_edge = (x == fold_x and y < fold_y) or (y == fold_y - 1 and x >= fold_x)
            if on_edge or on_diagonal or on_flap_edge:
                pixels[x, y] = OUTLINE
            elif x > fold_x and y < fold_y - 1:
                pixels[x, y] = FLAP
            else:
                pixels[x, y] = PAPER

    # Lines of code below the fold, inside a margin of the outline and one more pixel.
    margin = 2
    text_left, text_right = left + margin, right - margin
    indent_step = max(1, size // 12)
    width = text_right - text_left
    y = fold_y + 1
    for row in CODE[: layout["lines"]]:
        if y + layout["thick"] > bottom - margin:
            break
        x = text_left + row[0][0] * indent_step
        for indent, share, colour in row:
            length = max(1, round(share * width))
            end = min(x + length, text_right)
            for yy in range(y, y + layout["thick"]):
                for xx in range(x, end):
                    pixels[xx, yy] = colour
            x = end + 1
            if x >= text_right:
                break
        y += layout["pitch"]
    return lambda x, y: pixels.get((x, y))


def fade(colour):
    return tuple(c + (0xFF - c) * 6 // 10 for c in colour)


def hourglass_picture(size):
    """An hourglass standing in the lower right, its height about two thirds of the icon."""
    height = size * 2 // 3 + (size * 2 // 3) % 2  # even, so the two bulbs match
    width = height * 3 // 4 | 1  # odd, so the waist has a middle column
    right = size
    left = right - width
    top, bottom = size - height, size
    cap = max(1, size // 16)
    middle = left + width // 2
    half_height = (height - 2 * cap) // 2

    pixels = {}
    for y in range(top, bottom):
        for x in range(left, right):
            if y < top + cap or y >= bottom - cap:
                pixels[x, y] = GLASS
    for i in range(half_height):
        # Row i counted from a cap towards the waist: the bulb narrows by whole pixels.
        half = (width // 2 - 1) * (half_height - i) // half_height
        for upper in (True, False):
            y = top + cap + i if upper else bottom - cap - 1 - i
            for x in range(middle - half, middle + half + 1):
                edge = abs(x - middle) == half
                if edge:
                    colour = GLASS
                elif upper:
                    colour = SAND if i >= half_height // 3 else AIR
                else:
                    colour = SAND if i < half_height // 2 else AIR
                pixels[x, y] = colour
    return lambda x, y: pixels.get((x, y))


def app_picture(size):
    return sheet_picture(size)


def busy_picture(size):
    sheet = sheet_picture(size)
    glass = hourglass_picture(size)

    def picture(x, y):
        g = glass(x, y)
        if g is not None:
            return g
        c = sheet(x, y)
        return fade(c) if c is not None else None

    return picture


def render(picture, size):
    """BGRA rows, top row first; every pixel opaque or transparent."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            c = picture(x, y)
            row.append((0, 0, 0, 0) if c is None else (c[2], c[1], c[0], 255))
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


def write_ico(path, drawing):
    images = [ico_image(render(drawing(size), size)) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


def write_preview(path, rows, zoom=8):
    """An enlarged PNG of one image on a grey checkerboard."""
    size = len(rows)
    raw = b""
    for y in range(size * zoom):
        raw += b"\0"
        for x in range(size * zoom):
            b, g, r, a = rows[y // zoom][x // zoom]
            if a == 0:
                shade = 0xC0 if ((x // 4) + (y // 4)) % 2 else 0xE0
                raw += bytes((shade, shade, shade))
            else:
                raw += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size * zoom, size * zoom, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    icons = {"Tintwell": app_picture, "Busy": busy_picture}
    for name, drawing in icons.items():
        write_ico(name + ".ico", drawing)
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        for name, drawing in icons.items():
            for size in SIZES:
                write_preview(f"{sys.argv[2]}/{name}-{size}.png", render(drawing(size), size))
