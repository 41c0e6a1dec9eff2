# The two commands of the README: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
PLAY_ARGS ?=

.PHONY: play test bench deps levels fuzz package clean web web-serve web-test

deps:
	@bash scripts/install-deps.sh

build/release/build.ninja: | deps
	cmake --preset release

build/asan/build.ninja: | deps
	cmake --preset asan

play: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target zembra
	./build/release/zembra $(PLAY_ARGS)

test: deps build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10
	$(MAKE) --no-print-directory web-test

# The level-file parser, the store reader and the readers of the configuration answer and push
# messages under libFuzzer (clang), each as a short run;
# `make fuzz FUZZ_SECONDS=600` for a long one.
FUZZ_SECONDS ?= 60
build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DZEMBRA_FUZZ=ON -DZEMBRA_TESTS=OFF -DZEMBRA_BENCH=OFF

fuzz: deps build/fuzz/build.ninja
	cmake -S . -B build/fuzz -DZEMBRA_FUZZ_SECONDS=$(FUZZ_SECONDS) > /dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzz_level_data fuzz_store fuzz_messages
	ctest --test-dir build/fuzz -R 'fuzz\.(level_data|store|messages)' --output-on-failure --timeout $$(( $(FUZZ_SECONDS) + 120 ))

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	bash scripts/run-bench.sh build/release

# The .deb of the release build: build/release/zembra_<version>_<arch>.deb.
package: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target zembra zembra_install_files
	cd build/release && cpack -G DEB

levels: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target levelgen
	./build/release/tools/levelgen/levelgen --out data/levelDataJSON_NEW.js

# The game as a web page in build/web/ (index.html and its files), built with Debian's emscripten.
# The C libraries are built once from Debian's source packages into build/web-deps/; after that
# a build compiles and relinks only the game.
WEB_SERVE_PORT ?= 8080
# Emscripten's tools load their node modules from Debian's folder, whichever node runs them.
export NODE_PATH ?= /usr/share/nodejs

build/web-cmake/build.ninja: | deps
	JOBS=$(JOBS) bash scripts/web-deps.sh
	emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release

web: deps build/web-cmake/build.ninja
	JOBS=$(JOBS) bash scripts/web-deps.sh
	cmake --build build/web-cmake -j $(JOBS)

# Serves the page on loopback: http://127.0.0.1:$(WEB_SERVE_PORT)/index.html
web-serve: web
	node tests/web/serve.mjs build/web $(WEB_SERVE_PORT)

# The page in headless Chromium: level 1 played by touch and mouse, the progress kept over a reload.
web-test: web
	bash scripts/web-test.sh build/web

clean:
	rm -rf build
