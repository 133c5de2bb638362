#!/usr/bin/env bash
# Fails, naming them, if any source of the program, its tests or tools includes a file by a
# path that climbs out of its folder ("../"): every include goes through the layers' roots.
#   no_relative_includes.sh <project root>
set -euo pipefail
cd "$1"
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' src tests tools \
            --include='*.h' --include='*.cpp' || true)
if [ -n "$found" ]; then
    echo "FAIL: includes that climb out of their folder:"
    echo "$found"
    exit 1
fi
echo "PASS: no relative include climbs out of its folder"
