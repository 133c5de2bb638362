#!/usr/bin/env bash
# Every test carries the label of its group (unit, e2e, web...), so that `ctest -L <group>` and
# the presets' label filters find it: lists the build's tests that have none.
# Usage: labels.sh CTEST BUILD_DIRECTORY
set -u
ctest=${1:?usage: labels.sh CTEST BUILD_DIRECTORY}
build=${2:?usage: labels.sh CTEST BUILD_DIRECTORY}
listing=$("$ctest" --test-dir "$build" -N) || { echo "FAIL: ctest cannot list the tests"; exit 1; }
grep -q 'Test *#' <<<"$listing" || { echo "FAIL: ctest lists no test in $build"; exit 1; }
unlabelled=$("$ctest" --test-dir "$build" -N -LE . | grep 'Test *#')
if [ -n "$unlabelled" ]; then
    echo "FAIL: tests without a label (set_tests_properties(... LABELS <group>)):"
    echo "$unlabelled"
    exit 1
fi
echo "PASS: every test has a label"
