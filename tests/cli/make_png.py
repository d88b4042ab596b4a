#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes the PNG files the extraction tests read, byte for byte the same on every machine.
# Usage: make_png.py FOLDER
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows, alpha=False, claimed=None):
    """rows: a list of rows, each a list of (r, g, b[, a]) tuples. claimed: the size the header
    says, when it lies."""
    w, h = claimed or (width, height)
    header = struct.pack(">IIBBBBB", w, h, 8, 6 if alpha else 2, 0, 0, 0)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def blocks(counts):
    """One row per pixel run: 100 pixels across, rows of each colour as often as counted."""
    rows = []
    for colour, count in counts:
        rows += [[colour] * 100] * count
    return rows


folder = sys.argv[1]
three = blocks([((10, 200, 5), 50), ((18, 52, 86), 30), ((255, 0, 255), 20)])
with open(folder + "/three.png", "wb") as f:
    f.write(png(100, 100, three))
# Half of it fully transparent, a quarter each of two colours.
see_through = blocks([((0, 0, 0, 0), 50), ((255, 255, 255, 255), 25), ((200, 40, 40, 255), 25)])
with open(folder + "/transparent.png", "wb") as f:
    f.write(png(100, 100, see_through, alpha=True))
whole = png(100, 100, three)
with open(folder + "/cut.png", "wb") as f:
    f.write(whole[: len(whole) // 2])
# A header that claims 20000 x 20000 pixels over the data of a small image.
with open(folder + "/lying.png", "wb") as f:
    f.write(png(100, 100, three, claimed=(20000, 20000)))
with open(folder + "/notanimage.png", "wb") as f:
    f.write(b"GIMP Palette\nName: not an image\n")
