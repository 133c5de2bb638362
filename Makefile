# The two commands of a fresh machine: `make play` and `make test`.
.PHONY: play test build sanitize clang fuzz bench release deb clean

build:
	cmake --preset default >/dev/null
	cmake --build --preset default

# Only the game itself, not the tests and benchmarks.
play:
	cmake --preset default >/dev/null
	cmake --build --preset default --target quorx
	./build/quorx

test: build
	ctest --preset default

sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

# The suite built with clang (end-to-end scripts left to the other builds), then a short run of
# the input decoder's fuzz target.
clang:
	cmake --preset clang >/dev/null
	cmake --build --preset clang
	ctest --preset clang

fuzz: clang
	cmake --build --preset clang --target input_fuzz
	./build-clang/src/platform/terminal/input_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1

bench: build
	./build/tools/quorx_benchmarks

# The whole suite in a Release build (as packaged, -O3), warnings as errors.
release:
	cmake --preset release >/dev/null
	cmake --build --preset release
	ctest --preset release

# The Debian package from a Release build: build-release/quorx_<version>_<arch>.deb.
deb:
	cmake --preset release >/dev/null
	cmake --build --preset release --target quorx
	cd build-release && cpack -G DEB

clean:
	rm -rf build build-sanitize build-clang build-release build-clang-release build-types
