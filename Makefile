# The two commands of the README: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
PLAY_ARGS ?=

.PHONY: play test bench deps levels fuzz clean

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

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	bash scripts/run-bench.sh build/release

levels: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target levelgen
	./build/release/tools/levelgen/levelgen --out data/levelDataJSON_NEW.js

clean:
	rm -rf build
