#!/usr/bin/env python3
"""Draws the theme's small stroke icons at twice their size ("@2x" files beside the 1x ones),
so that they stay sharp on a screen with a device pixel ratio of 2. Strokes are sampled 8x8 per
pixel; no image library is needed. Run from the repository root: python3 scripts/draw-icons.py"""
import struct
import zlib


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def stroke(size, points, width, rgb):
    """An RGBA image of a polyline with round joins and caps; points in pixels."""
    samples = 8
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    px, py = x + (sx + 0.5) / samples, y + (sy + 0.5) / samples
                    if any(segment_distance(px, py, *points[i], *points[i + 1]) <= width / 2
                           for i in range(len(points) - 1)):
                        covered += 1
            row += bytes(rgb) + bytes([round(255 * covered / samples ** 2)])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    size = len(rows)
    raw = b''.join(b'\x00' + r for r in rows)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def scaled(points, factor):
    return [(x * factor, y * factor) for x, y in points]


# The shapes on the 1x grid: the check of a checked box, the chooser's down arrow.
CHECK = [(2.8, 8.2), (6.2, 11.4), (12.8, 4.6)]
ARROW = [(1.8, 4.2), (6.0, 8.4), (10.2, 4.2)]

write_png('views/image/common/checkMark@2x.png',
          stroke(32, scaled(CHECK, 2), 4.0, (0xFF, 0xFF, 0xFF)))
write_png('views/image/common/comboArrow@2x.png',
          stroke(24, scaled(ARROW, 2), 3.0, (0x86, 0x90, 0x9C)))


def lzw_encode(indices, min_size):
    """GIF's variable-width LZW of palette indices."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    emit(clear)
    current = ()
    for index in indices:
        grown = current + (index,)
        if grown in table:
            current = grown
            continue
        emit(table[current])
        if len(table) + 2 < 4096:
            table[grown] = len(table) + 2
            if len(table) + 2 > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size = min_size + 1
        current = (index,)
    emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def spinner_gif(path, size, frames=12, delay=7):
    """The loading spinner: twelve dots on a ring, the head in the theme's primary colour and the
    tail fading to white and shrinking, turned a twelfth clockwise per frame. A white
    background; the palette is the 256 steps from the primary colour to white."""
    import math
    primary = (0x2F, 0x6B, 0xFF)
    scale = size / 64
    centre, ring = size / 2, 22 * scale
    palette = b''.join(bytes(round(p + (255 - p) * i / 255) for p in primary)
                       for i in range(256))
    samples = 4
    gif = bytearray(b'GIF89a' + struct.pack('<HHBBB', size, size, 0xF7, 0, 0) + palette)
    gif += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'  # loop for ever
    for frame in range(frames):
        dots = []
        for k in range(12):
            angle = math.radians(-90 + 30 * (frame - k))
            dots.append((centre + ring * math.cos(angle), centre + ring * math.sin(angle),
                         (5.2 - 2.4 * k / 11) * scale, k / 11))
        indices = []
        for y in range(size):
            for x in range(size):
                whiteness = 1.0
                for dx, dy, radius, fade in dots:
                    if abs(x + 0.5 - dx) > radius + 1 or abs(y + 0.5 - dy) > radius + 1:
                        continue
                    covered = sum(
                        (x + (sx + 0.5) / samples - dx) ** 2 +
                        (y + (sy + 0.5) / samples - dy) ** 2 <= radius * radius
                        for sy in range(samples) for sx in range(samples)) / samples ** 2
                    whiteness = min(whiteness, 1 - covered * (1 - fade))
                indices.append(round(whiteness * 255))
        gif += b'\x21\xF9\x04\x04' + struct.pack('<H', delay) + b'\x00\x00'
        gif += b'\x2C' + struct.pack('<HHHHB', 0, 0, size, size, 0)
        data = lzw_encode(indices, 8)
        gif += b'\x08'
        for i in range(0, len(data), 255):
            gif += bytes([len(data[i:i + 255])]) + data[i:i + 255]
        gif += b'\x00'
    gif += b'\x3B'
    with open(path, 'wb') as f:
        f.write(gif)


spinner_gif('views/image/common/loadIcon@2x.gif', 128)
