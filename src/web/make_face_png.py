#!/usr/bin/env python3
"""Writes the page's icon, SIZE x SIZE px, from the 16 x 16 face picture shared with the other
editions, each of its pixels repeated so every size shows the same crisp face.
Usage: make_face_png.py PICTURE_H SIZE OUT_PNG"""
import re
import struct
import sys
import zlib


def read_picture(path):
    text = open(path, encoding="utf-8").read()
    rows = re.findall(r'"([^"]*)"', text[text.index("FaceXpm[]") :])
    width, height, colours, per_pixel = map(int, rows[0].split())
    palette = {}
    for line in rows[1 : 1 + colours]:
        key, words = line[:per_pixel], line[per_pixel:].split()
        value = words[words.index("c") + 1]
        palette[key] = b"\0\0\0\0" if value.lower() == "none" else bytes(
            int(value[i : i + 2], 16) for i in (1, 3, 5)) + b"\xff"
    pixels = rows[1 + colours : 1 + colours + height]
    return [[palette[r[i : i + per_pixel]] for i in range(0, len(r), per_pixel)] for r in pixels]


def png(picture, size):
    n = len(picture)
    raw = b"".join(b"\0" + b"".join(picture[y * n // size][x * n // size] for x in range(size))
                   for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


with open(sys.argv[3], "wb") as f:
    f.write(png(read_picture(sys.argv[1]), int(sys.argv[2])))
