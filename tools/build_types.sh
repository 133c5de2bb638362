#!/usr/bin/env bash
# Builds the game and its tests in every CMake build type with g++ and clang, warnings as
# errors, the way a packager would: None with Debian's flags, then Release, MinSizeRel,
# RelWithDebInfo and Debug. Each build goes to build-types/<compiler>-<type>.
# Usage: tools/build_types.sh [compiler...] (default: g++ clang++); JOBS sets -j (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
compilers=("$@")
[ ${#compilers[@]} -gt 0 ] || compilers=(g++ clang++)
for compiler in "${compilers[@]}"; do
    for type in None Release MinSizeRel RelWithDebInfo Debug; do
        dir="build-types/${compiler}-${type}"
        echo "== $compiler $type"
        flags=()
        # None as Debian builds: dpkg-buildflags' flags (cmake/QuorxDebianFlags.cmake).
        [ "$type" = None ] && flags=(-DQUORX_DEBIAN_FLAGS=ON)
        cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
            -DQUORX_WERROR=ON "${flags[@]}" >/dev/null
        if ! cmake --build "$dir" -j "${JOBS:-6}" >"$dir/build.log" 2>&1; then
            grep -E -A5 "error|warning" "$dir/build.log" | head -40
            exit 1
        fi
        "$dir/quorx" --version
    done
done
