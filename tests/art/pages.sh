#!/usr/bin/env bash
# The pictures that tools/art/make_pages.py makes are the committed ones: it writes them into a
# scratch folder, and each must be byte for byte its file in src/screens/art (a difference is
# shown as a diff), and a picture the encoder's catalogue stores. Skipped without python3 (a
# failure in CI).
# Usage: pages.sh SOURCE_FOLDER
set -u
source=${1:?usage: pages.sh SOURCE_FOLDER}
if ! command -v python3 >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: python3 is not installed"; exit 1; }
    echo "SKIP: python3 is not installed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PYTHONDONTWRITEBYTECODE=1 python3 "$source/tools/art/make_pages.py" "$work" >"$work/made.txt" ||
    { echo "FAIL: make_pages.py failed"; exit 1; }
[ -s "$work/made.txt" ] || { echo "FAIL: make_pages.py made no picture"; exit 1; }
status=0
while read -r file; do
    committed=$source/src/screens/art/$file
    if ! grep -qF "{\"${file%.art}\", " "$source/tools/encoder/catalogue.h"; then
        echo "FAIL: $file is no picture of the encoder's catalogue (tools/encoder/catalogue.h)"
        status=1
    elif [ ! -f "$committed" ]; then
        echo "FAIL: $file is made but not committed in src/screens/art"
        status=1
    elif ! cmp -s "$work/$file" "$committed"; then
        echo "FAIL: src/screens/art/$file is not what make_pages.py makes" \
            "(run tools/art/make_pages.py src/screens/art):"
        diff -u "$committed" "$work/$file" | head -40
        status=1
    fi
done <"$work/made.txt"
[ $status -eq 0 ] && echo "PASS: the $(wc -l <"$work/made.txt") pictures made by make_pages.py are the committed ones"
exit $status
