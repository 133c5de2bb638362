#!/usr/bin/env python3
"""Reads a screenshot in X's xwd format (as `xwd -id WINDOW` writes it, 24 or 32 bits a pixel).

  xwd.py FILE size                 prints "WIDTH HEIGHT"
  xwd.py FILE pixel X Y [X Y ...]  prints each pixel as RRGGBB, one a line
  xwd.py FILE png OUT.png          writes the picture as a PNG (to look at)
"""
import struct
import sys
import zlib

HEADER_FIELDS = 25


def load(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">%dI" % HEADER_FIELDS, data[: 4 * HEADER_FIELDS])
    (header_size, _version, _format, depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb,
     _colormap_entries, ncolors) = fields[:20]
    if bits_per_pixel not in (24, 32) or depth < 24:
        sys.exit("xwd.py: only 24-bit colour is read (this one has %d bits)" % bits_per_pixel)
    start = header_size + 12 * ncolors
    return {
        "width": width, "height": height, "data": data[start:], "stride": bytes_per_line,
        "bytes": bits_per_pixel // 8, "big": byte_order == 1,
        "masks": (red_mask, green_mask, blue_mask),
    }


def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


def pixel(image, x, y):
    at = y * image["stride"] + x * image["bytes"]
    raw = image["data"][at: at + image["bytes"]]
    value = int.from_bytes(raw, "big" if image["big"] else "little")
    r, g, b = (channel(value, m) for m in image["masks"])
    return (r << 16) | (g << 8) | b


def write_png(image, out):
    rows = bytearray()
    for y in range(image["height"]):
        rows.append(0)
        for x in range(image["width"]):
            rows += pixel(image, x, y).to_bytes(3, "big")

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", image["width"], image["height"], 8, 2, 0, 0, 0)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def main(argv):
    image = load(argv[1])
    if argv[2] == "size":
        print(image["width"], image["height"])
    elif argv[2] == "pixel":
        coords = [int(v) for v in argv[3:]]
        for x, y in zip(coords[0::2], coords[1::2]):
            print("%06X" % pixel(image, x, y))
    elif argv[2] == "png":
        write_png(image, argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
