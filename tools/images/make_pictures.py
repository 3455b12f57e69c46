#!/usr/bin/env python3
"""Draws the two pictures the client loads from its IMG folder.

    kw.ico    window icon: a gold "V" on a navy rounded square, 32x32 and 16x16
    tick.gif  13x13 green tick marking a chosen open position, transparent background

Only the standard library is used: shapes are sampled on a fine grid for smooth
edges, the icon is written as 32-bit BMP images inside an ICO container and the
tick as a GIF89a with an LZW-compressed image and one transparent colour.

    python3 tools/images/make_pictures.py [output folder]

The output folder defaults to data/IMG of the repository.
"""

import struct
import sys
from pathlib import Path

DEFAULT_OUTPUT = Path(__file__).resolve().parent.parent.parent / "data" / "IMG"
SAMPLES = 4  # per pixel side


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def coverage(size, inside):
    """Fraction of each pixel covered by a shape given in unit coordinates (0..1, y down)."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    v = (y + (sy + 0.5) / SAMPLES) / size
                    hits += inside(u, v)
            row.append(hits / (SAMPLES * SAMPLES))
        rows.append(row)
    return rows


def in_rounded_square(u, v, margin=0.03, radius=0.2):
    lo, hi = margin + radius, 1 - margin - radius
    cx, cy = min(max(u, lo), hi), min(max(v, lo), hi)
    return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius


def in_v(u, v, half_width=0.085):
    return (segment_distance(u, v, 0.24, 0.22, 0.5, 0.8) <= half_width
            or segment_distance(u, v, 0.76, 0.22, 0.5, 0.8) <= half_width)


def blend(under, over, amount):
    return tuple(round(a + (b - a) * amount) for a, b in zip(under, over))


def icon_pixels(size):
    """Rows of (r, g, b, a), top row first."""
    background = coverage(size, in_rounded_square)
    letter = coverage(size, in_v)
    top, bottom, gold = (28, 78, 150), (12, 36, 88), (245, 192, 48)
    rows = []
    for y in range(size):
        navy = blend(top, bottom, y / (size - 1))
        row = []
        for x in range(size):
            colour = blend(navy, gold, letter[y][x])
            row.append(colour + (round(255 * background[y][x]),))
        rows.append(row)
    return rows


def bmp_for_icon(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row_bytes = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def write_ico(path, sizes):
    images = [bmp_for_icon(icon_pixels(size)) for size in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    path.write_bytes(bytes(out))


def lzw_compress(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    codes = bytearray()
    bit_buffer = bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            codes.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = fresh_table()
    emit(clear, width)
    current = b""
    for index in indices:
        extended = current + bytes([index])
        if extended in table:
            current = extended
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[extended] = next_code
            # The decoder widens its codes once its table reaches the next power of two.
            if next_code == (1 << width) and width < 12:
                width += 1
            next_code += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh_table()
        current = bytes([index])
    if current:
        emit(table[current], width)
    emit(end, width)
    if bit_count:
        codes.append(bit_buffer & 0xFF)
    return bytes(codes)


def tick_indices(size):
    # Palette: 0 transparent, 1 green, 2 light green for the soft edge.
    def in_tick(u, v):
        w = 0.1
        return (segment_distance(u, v, 0.16, 0.52, 0.42, 0.78) <= w
                or segment_distance(u, v, 0.42, 0.78, 0.86, 0.22) <= w)

    cover = coverage(size, in_tick)
    return [1 if c >= 0.55 else 2 if c >= 0.25 else 0 for row in cover for c in row]


def write_gif(path, size):
    palette = [(255, 255, 255), (0, 150, 40), (120, 205, 130), (0, 0, 0)]
    min_code_size = 2
    data = lzw_compress(tick_indices(size), min_code_size)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", size, size, 0x80 | 0x10 | 0x01, 0, 0)  # global table of 4 colours
    for colour in palette:
        out += bytes(colour)
    out += bytes((0x21, 0xF9, 4, 0x01, 0, 0, 0, 0))  # graphic control: colour 0 is transparent
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, size, size, 0)
    out.append(min_code_size)
    for start in range(0, len(data), 255):
        block = data[start:start + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3b"
    path.write_bytes(bytes(out))


def main():
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUTPUT
    output.mkdir(parents=True, exist_ok=True)
    write_ico(output / "kw.ico", [32, 16])
    write_gif(output / "tick.gif", 13)
    print(f"pictures written to {output}")


if __name__ == "__main__":
    main()
