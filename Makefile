# The two commands of a fresh machine: `make play` and `make test`.
.PHONY: play test build sanitize clang fuzz bench clean

build:
	cmake --preset default >/dev/null
	cmake --build --preset default

play: build
	./build/quorx

test: build
	ctest --preset default

sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

# The suite built with clang (end-to-end scripts left to the other builds), then a short run of
# each fuzz target: the input decoder's and the stored-picture decoder's.
clang:
	cmake --preset clang >/dev/null
	cmake --build --preset clang
	ctest --preset clang

fuzz: clang
	cmake --build --preset clang --target input_fuzz
	./build-clang/src/platform/terminal/input_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1
	cmake --build --preset clang --target screen_image_fuzz
	./build-clang/src/screens/screen_image_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1

bench: build
	./build/tools/quorx_benchmarks

clean:
	rm -rf build build-sanitize build-clang
