# The two commands of a fresh machine: `make play` and `make test`.
.PHONY: play test build sanitize bench clean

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

bench: build
	./build/tools/quorx_benchmarks

clean:
	rm -rf build build-sanitize
