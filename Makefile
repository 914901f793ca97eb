# Entry points for people and CI. Each target installs what is missing first.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: setup configure build run test asan-configure sanitize tsan locale-test fuzz install package clean

setup:
	@bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# What the main job needs: the libraries, the plug-ins with the drawing engine, and the host with its
# coordinate-system data. The tests and benchmarks are built by "make test".
MAIN_TARGETS = exchange shapeplug drawingplug drawingengine geo_data

# The main job of the command-line host on bundled data: the sample's points, lines and areas,
# each converted into a shapefile set of its own under build/sample-out, then the summary of
# each result as the host reads it back.
SAMPLE_OUT = $(BUILD)/sample-out
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(MAIN_TARGETS)
	rm -rf $(SAMPLE_OUT)
	@for kind in POINTS POLYLINES POLYGONS; do \
	  mkdir -p $(SAMPLE_OUT)/$$kind && \
	  $(BUILD)/bin/exchange convert data/sample/site_$$kind.shp $(SAMPLE_OUT)/$$kind --to SHP --code-desc --quiet && \
	  echo "== data/sample/site_$$kind.shp converted to $(SAMPLE_OUT)/$$kind/site.shp" && \
	  $(BUILD)/bin/exchange info $(SAMPLE_OUT)/$$kind/site.shp || exit 1; \
	done

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# One build under AddressSanitizer and UndefinedBehaviorSanitizer serves the whole suite and the
# readers' libFuzzer targets: with clang (installed by the set-up) every library carries the fuzzer's
# coverage feedback, so the fuzz targets link the objects the suite was built from. Without clang
# the suite is built with the default compiler and the fuzz targets are skipped.
ASAN_BUILD = build-asan
asan-configure: setup
	@if command -v clang++ >/dev/null; then \
	  cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DEXCHCORE_SANITIZE=address,undefined -DEXCHCORE_FUZZ=ON >/dev/null; \
	else \
	  cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DEXCHCORE_SANITIZE=address,undefined >/dev/null; \
	fi

sanitize: asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

# The tests that run jobs on threads, under ThreadSanitizer. Only the test programs that hold them
# are built (with what they load at run time).
TSAN_TESTS ?= Thread|Message|Loader|Worker|JobCommand
TSAN_TARGETS ?= test_platform test_core_framework test_plugins_shape test_apps_exchange
tsan: setup
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DEXCHCORE_SANITIZE=thread >/dev/null
	cmake --build build-tsan -j $(JOBS) --target $(TSAN_TARGETS)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j $(JOBS) --output-on-failure -R '$(TSAN_TESTS)'

# The suite of the default build again under a comma-decimal locale.
locale-test: build
	LC_ALL=de_DE.UTF-8 ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The readers' libFuzzer targets, each run a bounded number of times over its seed corpus.
FUZZ_RUNS ?= 3000
FUZZERS = FuzzShapefile FuzzDbfCodes FuzzCrossLink FuzzProjection FuzzXml FuzzSettingsFile FuzzTextLines FuzzJobHistory FuzzDxf
fuzz: asan-configure
	@command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed; skipped"; exit 0; }; \
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzzers && \
	rm -rf $(ASAN_BUILD)/corpus && $(ASAN_BUILD)/bin/make_fuzz_seeds $(ASAN_BUILD)/corpus data/sample $(ASAN_BUILD)/bin/Geo && \
	for f in $(FUZZERS); do \
	  $(ASAN_BUILD)/bin/$$f -runs=$(FUZZ_RUNS) -max_len=16384 $(ASAN_BUILD)/corpus/$$f 2>$(ASAN_BUILD)/$$f.log || \
	    { tail -40 $(ASAN_BUILD)/$$f.log; exit 1; }; echo "fuzz: $$f ran $(FUZZ_RUNS) inputs"; done

# Installs into PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the build in $(BUILD)/package, its dependencies found by dpkg-shlibdeps.
package: build
	cd $(BUILD) && cpack -G DEB >/dev/null && ls package/*.deb

clean:
	rm -rf build build-asan build-tsan build-fuzz
