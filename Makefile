# The two commands of the README's Quick start, and a few more for developers.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: play check deps build test asan bench clean

play: build
	$(BUILD)/wisp

check: build
	ctest --preset $(PRESET)

deps:
	@scripts/install-deps.sh
	@scripts/install-desktop-deps.sh

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) check PRESET=asan

bench:
	$(MAKE) build PRESET=release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build

# The browser build has its own targets (make web, make serve, ...).
-include web/web.mk
