#!/usr/bin/env python3
"""Sizes of PNG icons beside the same pixels as an 8-bit RGBA PNG deflated by zlib -9.

Usage: icon_sizes.py ICON.png...

For each icon: its bytes, the bytes of the RGBA PNG of its pixels (every row's filter None, or
every row's Up where that is smaller, the rows compressed by zlib at level 9, no other chunk),
and the ratio of the two.
"""
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at + 12 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def unfilter(kind, row, above, step):
    out = bytearray(row)
    for i, value in enumerate(row):
        left = out[i - step] if i >= step else 0
        up = above[i]
        corner = above[i - step] if i >= step else 0
        if kind == 1:
            value += left
        elif kind == 2:
            value += up
        elif kind == 3:
            value += (left + up) // 2
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            value += left if pa <= pb and pa <= pc else up if pb <= pc else corner
        out[i] = value & 0xFF
    return bytes(out)


def rgba_rows(data):
    """The icon's pixels as RGBA rows (8-bit RGBA or palette images)."""
    parts = dict()
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IDAT":
            idat += body
        else:
            parts[kind] = body
    width, height, depth, colour = struct.unpack(">IIBB", parts[b"IHDR"][:10])
    bits = depth * {6: 4, 3: 1}[colour]
    stride = (width * bits + 7) // 8
    raw = zlib.decompress(idat)
    palette = parts.get(b"PLTE", b"")
    alpha = parts.get(b"tRNS", b"")
    above = bytes(stride)
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        above = unfilter(line[0], line[1:], above, max(1, bits // 8))
        if colour == 6:
            rows.append(above)
            continue
        pixels = bytearray()
        for x in range(width):
            bit = x * depth
            index = above[bit // 8] >> (8 - depth - bit % 8) & ((1 << depth) - 1)
            pixels += palette[3 * index:3 * index + 3]
            pixels.append(alpha[index] if index < len(alpha) else 0xFF)
        rows.append(bytes(pixels))
    return width, height, rows


def rgba_png_size(width, height, rows):
    # The smaller of every row's filter None and every row's filter Up (each byte less the one
    # above: a row that repeats the one above is all zeros).
    plain = b"".join(b"\0" + row for row in rows)
    up = b"".join(b"\2" + bytes((a - b) & 0xFF for a, b in zip(row, above))
                  for row, above in zip(rows, [bytes(len(rows[0]))] + rows))
    idat = min((zlib.compress(data, 9) for data in (plain, up)), key=len)
    # signature, then IHDR (13 bytes), IDAT and IEND, each with 12 bytes of length, type and CRC
    return 8 + (12 + 13) + (12 + len(idat)) + 12


def main():
    print(f"{'icon':<60} {'bytes':>7} {'RGBA zlib -9':>13} {'ratio':>6}")
    for path in sys.argv[1:]:
        data = open(path, "rb").read()
        reference = rgba_png_size(*rgba_rows(data))
        print(f"{path:<60} {len(data):>7} {reference:>13} {len(data) / reference:>6.2f}")


if __name__ == "__main__":
    main()
