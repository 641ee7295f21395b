# Grafidex: top-level commands. `make run` starts the program on its demo data,
# `make test` builds and runs every test.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
PREFIX  ?= /usr/local
# The demo's working copy and the program it runs (naming a prebuilt one skips
# the build); DEMO_DEPS= skips installing what the demo's viewer needs.
DEMO      ?= $(BUILD)/demo
GRAFIDEX  ?= $(BUILD)/grafidex
DEMO_DEPS ?= demo-deps

.PHONY: all deps build run demo-deps demo-reset install deb deb-deps test bench fuzz asan-test clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja $(BUILD)/Makefile:
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: $(if $(filter $(BUILD)/grafidex,$(GRAFIDEX)),build) $(DEMO_DEPS)
	@bash scripts/run-demo.sh $(GRAFIDEX) $(DEMO)

# What the demo's viewer needs (chafa): installed as root, named otherwise.
demo-deps:
	@bash scripts/install-deps.sh demo

# A fresh working copy of the demo, from examples/ (its catalogue extended
# when the program is built).
demo-reset:
	@bash scripts/run-demo.sh --reset $(DEMO) $(wildcard $(GRAFIDEX))

# The program, its manual page and the demo under PREFIX (DESTDIR honoured);
# NO_BUILD=1 installs what BUILD holds without building it first.
install: $(if $(NO_BUILD),,build)
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX)

# The Debian package of what BUILD holds, grafidex_VERSION_ARCH.deb in the
# current directory (scripts/make-deb.sh), checked by lintian, which fails it
# on an error; NO_BUILD=1 packs the tree without building it first.
deb: $(if $(NO_BUILD),,build) deb-deps
	@deb=$$(bash scripts/make-deb.sh $(BUILD) .) && echo "lintian $$deb" && \
	  lintian --fail-on error "$$deb" && echo "package: $$deb"

# What building and checking the package needs (dpkg-dev, lintian).
deb-deps:
	@bash scripts/install-deps.sh deb

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more under AddressSanitizer and UBSan.
asan-test: deps
	$(CMAKE) -S . -B build-asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DGRDEX_SANITIZE=ON
	$(CMAKE) --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	@bash scripts/install-deps.sh bench
	$(CMAKE) -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DGRDEX_TESTS=OFF
	$(CMAKE) --build build-bench -j $(JOBS) --target benchmarks
	@bash scripts/run-benchmarks.sh build-bench

# libFuzzer targets under ASan and UBSan; FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ $(CMAKE) -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DGRDEX_SANITIZE=ON -DGRDEX_FUZZ=ON -DGRDEX_TESTS=OFF -DGRDEX_BENCH=OFF
	$(CMAKE) --build build-fuzz -j $(JOBS)
	@bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz
