#!/usr/bin/env bash
# Checks the desktop entry (desktop-file-validate), the AppStream description (appstreamcli,
# offline) and that every icon is a PNG of the size its folder names.
# Usage: validate.sh ENTRY.desktop METAINFO.xml ICON.png...
set -u
entry=$1 metainfo=$2
shift 2
missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: not installed: ${missing[*]} (CI must install desktop-file-utils, appstream)"
        exit 1
    fi
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi
status=0
desktop-file-validate "$entry" || status=1
grep -qx 'Exec=quorx --window' "$entry" || { echo "FAIL: $entry does not start the window"; status=1; }
appstreamcli validate --no-net --pedantic "$metainfo" || status=1
for icon in "$@"; do
    size=$(basename "$(dirname "$(dirname "$icon")")")  # .../64x64/apps/NAME.png
    # A PNG: the signature, then IHDR with the width and height as 4-byte numbers.
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    width=$((16#${header:32:8})) height=$((16#${header:40:8}))
    if [ "${header:0:16}" != 89504e470d0a1a0a ] || [ "${width}x${height}" != "$size" ]; then
        echo "FAIL: $icon is not a ${size} PNG"
        status=1
    fi
done
[ $status -eq 0 ] && echo "desktop entry, description and ${#} icons are valid"
exit $status
