#!/usr/bin/env bash
# Checks the desktop entry (desktop-file-validate; it starts BINARY, a full path, with --window),
# the AppStream description (appstreamcli, offline) and that every icon is a PNG of the size its
# folder names whose image data is deflated (read back by Python's zlib).
# Usage: validate.sh ENTRY.desktop BINARY METAINFO.xml ICON.png...
set -u
entry=$1 binary=$2 metainfo=$3
shift 3
missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: not installed: ${missing[*]} (CI must install desktop-file-utils, appstream, python3)"
        exit 1
    fi
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi
status=0
desktop-file-validate "$entry" || status=1
grep -qxF "Exec=$binary --window" "$entry" ||
    { echo "FAIL: $entry does not start $binary --window: $(grep '^Exec=' "$entry")"; status=1; }
appstreamcli validate --no-net --pedantic "$metainfo" || status=1
# Each icon: the PNG signature, IHDR's width and height, and the image data (every IDAT chunk)
# inflating to its rows (8-bit RGBA, or indices into a palette), in blocks of DEFLATE's codes
# rather than stored ones.
checkIcon() {
    python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
path, size = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{path} is not a PNG")
at, chunks = 8, {}
while at + 8 <= len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    chunks.setdefault(kind, b"")
    chunks[kind] += data[at + 8:at + 8 + length]
    at += 12 + length
width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
if f"{width}x{height}" != size:
    sys.exit(f"{path} is {width}x{height}, not {size}")
idat = chunks.get(b"IDAT", b"")
if len(idat) < 3 or (idat[2] & 6) == 0:  # the first block's BTYPE, 00 for stored
    sys.exit(f"{path}: the image data is stored, not deflated")
if (depth, colour) == (8, 6):
    bits = 32
elif colour == 3 and depth in (1, 2, 4, 8) and b"PLTE" in chunks:
    bits = depth
else:
    sys.exit(f"{path}: neither 8-bit RGBA nor a palette (depth {depth}, colour type {colour})")
if len(zlib.decompress(idat)) != height * (1 + (width * bits + 7) // 8):
    sys.exit(f"{path}: the image data is not {height} rows of {width} pixels of {bits} bits")
PY
}
for icon in "$@"; do
    size=$(basename "$(dirname "$(dirname "$icon")")")  # .../64x64/apps/NAME.png
    checkIcon "$icon" "$size" || { echo "FAIL: $icon"; status=1; }
done
[ $status -eq 0 ] && echo "desktop entry, description and ${#} icons are valid"
exit $status
