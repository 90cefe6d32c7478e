# The two commands of the README: `make run` starts the magazine, `make test` builds and runs
# every test. Missing Debian packages are installed first (`make deps`).

# What the build, the tests and the tools use: compilers and CMake, the libraries, Xvfb and
# xdotool for the window's tests, tmux for the terminal's, strace for the tests that a save and
# an install reach the disk, clang for the fuzzers, the package tools, and seabios, whose VGA
# BIOS holds the font that the font generator reads.
DEB_PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev \
                libarchive-dev xvfb xdotool tmux clang-14 libclang-rt-14-dev dpkg-dev file \
                desktop-file-utils seabios python3 strace
JOBS ?= $(shell nproc)
RUN_DIR := build/default/Plamen
# apt's whole output when packages are installed; the terminal gets one line per step.
DEPS_LOG := build/deps.log
INSTALL_PACKAGES := ./tools/deps/install_packages.sh $(DEPS_LOG)

.PHONY: all deps build build-asan build-fuzz run test fuzz bench gallery book install package format clean

all: build

deps:
	@$(INSTALL_PACKAGES) $(DEB_PACKAGES)

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The program's folder holds the binary, EGAVGA.BGI and Plamen.cfg; a saved setting stays.
$(RUN_DIR)/Plamen.cfg:
	@mkdir -p $(RUN_DIR)
	printf '1\r\n' > $@

# What the window needs: the program, its driver file, the headless runner that the hint below
# offers, and the unpacker of the CD items with its sample archive. Tests, benchmarks and tools
# build under their own targets.
RUN_TARGETS := plamen plamen-headless plamen-unpacker driver-file

# Without a display the window cannot open (the program ends with exit code 1): say so, and
# how to run the magazine headless instead. Closing the window (exit code 255) is a normal end.
HEADLESS_HINT := use the headless runner instead: cd $(RUN_DIR) && ./plamen-headless --keys 0 --screenshot screen.png

run: deps $(RUN_DIR)/Plamen.cfg
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target $(RUN_TARGETS)
	@cd $(RUN_DIR) && if [ ! -x ./plamen ] || [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); $(HEADLESS_HINT)" >&2; \
	else ./plamen; status=$$?; \
	  if [ $$status = 1 ]; then echo "No display could be opened on $$DISPLAY$$WAYLAND_DISPLAY; $(HEADLESS_HINT)" >&2; \
	  elif [ $$status != 0 ] && [ $$status != 255 ]; then exit $$status; fi; fi

build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz-targets

test: build build-asan build-fuzz
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	./fuzz/run.sh $(TEST_FUZZ_SECONDS)
	$(MAKE) test-web

# Each fuzz target for FUZZ_SECONDS (make test runs them for TEST_FUZZ_SECONDS).
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 5
fuzz: build-fuzz
	./fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	./build/default/bench/plamen_bench

# Installs like any program: PREFIX (default /usr/local), and DESTDIR for staging.
PREFIX ?= /usr/local
install: build
	cmake --install build/default --prefix $(PREFIX)

# The Debian package in build/package, its contents, and what Debian's lintian says of it.
package: build
	@$(INSTALL_PACKAGES) lintian
	cpack --config build/default/CPackConfig.cmake -B build/package
	dpkg-deb --info build/package/plamen_*.deb
	dpkg-deb --contents build/package/plamen_*.deb
	lintian --info --display-info --pedantic build/package/plamen_*.deb

# Every screen of the magazine as a PNG in docs/gallery, and the table of them in the README.
gallery: build
	./build/default/tools/gallery/plamen-gallery --out docs/gallery --readme README.md

# The whole issue as a document: every screen's text beside its gallery picture.
book: build
	./build/default/tools/gallery/plamen-gallery --book docs/issue.md

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build

include web.mk
