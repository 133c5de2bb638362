#!/usr/bin/env bash
# Every pattern of the machine-readable copyright file's Files: fields (DEP-5: space-separated
# on the field's line and its continuation lines, * and ? as wildcards) matches a file of the
# source tree, so that a file that moved is not left under the licence of "Files: *".
# Usage: copyright_files.sh <copyright file> <source folder>
set -u
copyright=${1:?usage: copyright_files.sh <copyright file> <source folder>}
source=${2:?usage: copyright_files.sh <copyright file> <source folder>}
patterns=$(awk '/^Files:/ { on = 1; sub(/^Files:/, ""); print; next }
                on && /^[ \t]/ { print; next }
                { on = 0 }' "$copyright" | tr ' \t' '\n\n' | grep -v '^$')
[ -n "$patterns" ] || { echo "FAIL: $copyright has no Files: field"; exit 1; }
failures=0
while read -r pattern; do
    # DEP-5's * matches across slashes too, as find's -path does.
    if [ -z "$(cd "$source" && find . -path "./$pattern" -print -quit)" ]; then
        echo "FAIL: $copyright names $pattern, which is no file of $source"
        failures=1
    fi
done <<<"$patterns"
[ "$failures" = 0 ] && echo "PASS: every Files: path of $copyright exists: $(echo "$patterns" | tr '\n' ' ')"
exit "$failures"
