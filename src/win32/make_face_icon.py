#!/usr/bin/env python3
"""Writes the program's icon file from the 16 x 16 face picture shared with the other
front-end: the picture itself, and larger faces made by repeating each of its pixels, so
every size shows the same face with crisp edges. Usage: make_face_icon.py PICTURE_H OUT_ICO"""
import re
import struct
import sys
import zlib

BITMAP_SIZES = (16, 32, 48, 64)
PNG_SIZES = (256,)  # the large size is stored compressed, as Windows allows for it


def read_picture(path):
    text = open(path, encoding="utf-8").read()
    rows = re.findall(r'"([^"]*)"', text[text.index("FaceXpm[]") :])
    width, height, colours, per_pixel = map(int, rows[0].split())
    palette = {}
    for line in rows[1 : 1 + colours]:
        key, words = line[:per_pixel], line[per_pixel:].split()
        value = words[words.index("c") + 1]  # the colour after the XPM "c" key
        palette[key] = None if value.lower() == "none" else tuple(
            int(value[i : i + 2], 16) for i in (1, 3, 5))
    pixels = rows[1 + colours : 1 + colours + height]
    assert len(pixels) == height and all(len(r) == width * per_pixel for r in pixels)
    return [[palette[r[i : i + per_pixel]] for i in range(0, len(r), per_pixel)] for r in pixels]


def scaled(picture, size):
    n = len(picture)
    return [[picture[y * n // size][x * n // size] for x in range(size)] for y in range(size)]


def bgra(pixel):
    return b"\0\0\0\0" if pixel is None else bytes((pixel[2], pixel[1], pixel[0], 255))


def bitmap_entry(image):
    size = len(image)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bgra(p) for row in reversed(image) for p in row)
    mask_stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(image):
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (mask_stride * 8 - 1 - x)
        mask += bits.to_bytes(mask_stride, "big")
    return header + colour + mask


def png_entry(image):
    size = len(image)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(
        b"\0" + b"".join(b"\0\0\0\0" if p is None else bytes(p) + b"\xff" for p in row)
        for row in image)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    picture = read_picture(sys.argv[1])
    entries = [(s, bitmap_entry(scaled(picture, s))) for s in BITMAP_SIZES]
    entries += [(s, png_entry(scaled(picture, s))) for s in PNG_SIZES]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, data in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in entries)
    with open(sys.argv[2], "wb") as f:
        f.write(out)


main()
