# The two commands of the README's Quick start, and a few more for developers.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: play check deps build configure test asan bench fuzz clean

# Only the program: the tests and benchmarks wait for `make check` and `make bench`.
play: deps configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target wisp
	$(BUILD)/wisp

# Everything of the preset (the sanitizer preset leaves out the benchmarks and the tools,
# which no test runs), then every test.
check: build
	ctest --preset $(PRESET) -j $(JOBS) $(CTEST_ARGS)

# A quick look in the package database when everything is installed.
deps:
	@scripts/install-deps.sh
	@scripts/install-desktop-deps.sh
	@scripts/install-fuzz-deps.sh

# Configures once, and again only when the presets change; after that the build itself
# notices changed CMake files and new sources.
configure: $(BUILD)/.configured

# CONFIGURE_ARGS adds cache settings to the preset's (.ci/run: -DWISP_UNITY_BUILD=ON).
$(BUILD)/.configured: CMakePresets.json | deps
	cmake --preset $(PRESET) $(CONFIGURE_ARGS) >/dev/null
	@touch $@

build: deps configure
	cmake --build --preset $(PRESET) -j $(JOBS)

asan:
	$(MAKE) check PRESET=asan

bench:
	$(MAKE) build PRESET=release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Every fuzz harness for FUZZ_SECONDS seconds each (fuzz/run.sh). The sanitizer build
# compiles with clang and libFuzzer's coverage, so it builds the harnesses with the tests
# and one build serves both.
FUZZ_SECONDS ?= 60
fuzz:
	$(MAKE) build PRESET=asan
	FUZZ_BUILD=build/asan FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh

clean:
	rm -rf build

# The browser build has its own targets (make web, make serve, ...).
-include web/web.mk
