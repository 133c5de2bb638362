#!/usr/bin/env bash
# Compiles the VGA layer, the PC machine and the network protocol, for WebAssembly with
# Emscripten's em++, as the browser front end builds them: they must keep to what Emscripten's
# libc++ has.
# Exits 77 (skipped) where em++ is missing.
#   wasm_compile_check.sh <source root (src/)> <folder for the objects>
set -euo pipefail
src=$1
out=$2
if ! command -v em++ >/dev/null; then
    echo "SKIP: em++ not found (Debian package emscripten)"
    exit 77
fi
# Debian's emcc needs its node modules (acorn) on NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
mkdir -p "$out"
sources=()
for source in "$src"/platform/vga/*.cpp "$src"/platform/pc/*.cpp "$src"/platform/net/*.cpp \
    "$src"/platform/cp437.cpp; do
    case $source in *_test.cpp | *_fuzz.cpp) ;; *) sources+=("$source") ;; esac
done
# One em++ a source, four at a time (each spends most of its time starting up).
compile() {
    em++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$1" -c "$3" \
        -o "$2/$(basename "$3" .cpp).o" || { echo "FAILED: $3"; return 1; }
}
export -f compile
printf '%s\n' "${sources[@]}" | xargs -P 4 -I{} bash -c 'compile "$@"' _ "$src" "$out" {}
echo "compiled for WebAssembly: ${#sources[@]} sources"
