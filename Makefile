# The two commands of a fresh Debian machine: `make play` and `make deps test`.
.PHONY: play deps test lint build sanitize clang fuzz bench release deb web serve clean

build:
	cmake --preset default >/dev/null
	cmake --build --preset default

# Only the game itself, not the tests and benchmarks; what it needs from Debian is installed
# first where it is missing (the build group, and play's SDL2 for the window).
play:
	bash deps/debian-packages.sh install build play
	cmake --preset default >/dev/null
	cmake --build --preset default --target quorx
	./build/quorx

# Every Debian package that the build, the tests and the package take (deps/debian-packages.txt)
# that is missing, through sudo when not root, and the page tests' puppeteer-core from npm;
# DEPS="build tests" installs those groups alone.
deps:
	bash deps/debian-packages.sh install $(DEPS)

# Where emscripten is installed the page is built too, so that its tests run on the code at hand;
# looked for as the recipe runs, not as make starts, so that `make deps test` finds the emcc that
# deps has just installed.
test: build
	if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; fi
	ctest --preset default

# clang-format over every C++ file, shellcheck over every script, a label on every test.
lint: build
	ctest --preset default -L lint

sanitize:
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

# The suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer (end-to-end
# scripts left to the other builds), then a short run of each fuzz target: the input decoder's,
# the stored-picture decoder's, the network protocol's (its messages and its TCP framing) and
# the machine's input from a page's events of any numbers.
clang:
	cmake --preset clang >/dev/null
	cmake --build --preset clang
	ctest --preset clang

fuzz: clang
	cmake --build --preset clang --target input_fuzz
	./build-clang/src/platform/terminal/input_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1
	cmake --build --preset clang --target screen_image_fuzz
	./build-clang/src/screens/screen_image_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1
	cmake --build --preset clang --target message_fuzz stream_fuzz
	./build-clang/src/platform/net/message_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1
	./build-clang/src/platform/net/stream_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1
	cmake --build --preset clang --target page_input_fuzz
	./build-clang/src/platform/web/page_input_fuzz -max_total_time=$${FUZZ_SECONDS:-20} -print_final_stats=1

bench: build
	./build/tools/quorx_benchmarks
	if [ -x build/tools/window_benchmarks ]; then ./build/tools/window_benchmarks; fi

# The browser page in build-web/page (index.html, page.css, start.js, quorx.js, quorx.wasm, the
# manifest, icons and service worker, and gzipped copies), built by emscripten; its pictures are encoded and its icons drawn by the
# tools of the build for this machine.
web:
	cmake --preset default >/dev/null
	cmake --build --preset default --target quorx_encode quorx_icon
	emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DQUORX_WERROR=ON \
		-DQUORX_HOST_ENCODER=$(CURDIR)/build/tools/quorx_encode \
		-DQUORX_HOST_ICON=$(CURDIR)/build/tools/icon/quorx_icon >/dev/null
	cmake --build build-web

# The page on http://127.0.0.1:8000/ (PORT=... for another port): Chromium loads WebAssembly
# from no file:// address, and a service worker (offline play, installing) needs a server.
serve: web
	python3 -m http.server --bind 127.0.0.1 --directory build-web/page $${PORT:-8000}

# The whole suite in a Release build (as packaged, -O3), warnings as errors.
release:
	cmake --preset release >/dev/null
	cmake --build --preset release
	ctest --preset release

# The Debian package, built as Debian builds its own (the deb preset: dpkg-buildflags' flags, the
# game in /usr/games; umask 022, as dpkg-buildpackage sets it, so that the modes in the package
# are not the builder's): build-deb/quorx_<version>_<arch>.deb.
deb:
	umask 022 && cmake --preset deb >/dev/null && cmake --build --preset deb && cpack --preset deb

clean:
	rm -rf build build-sanitize build-clang build-release build-deb build-reproducible build-clang-release build-types build-web build-fresh
