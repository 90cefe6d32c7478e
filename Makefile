# The two commands of the README: `make run` starts the magazine, `make test` builds and runs
# every test. Missing Debian packages are installed first (`make deps`). `make help` lists the
# targets.

# What the build, the tests and the tools use: compilers and CMake, the libraries, Xvfb and
# xdotool for the window's tests, tmux and libvterm (a terminal emulator that reads back what
# the terminal shows) for the terminal's, strace for the tests that a save and an install reach
# the disk and for the faults injected into installs, dosfstools for the FAT image an install
# is tried on, clang for the fuzzers, clang-format for the check of the sources' form, the
# package tools, seabios, whose VGA BIOS holds the font that the font generator reads, node for
# the English readings' test and book, and hunspell with its Czech and American English
# dictionaries for the spell check of the book (make spell).
DEB_PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev \
                libarchive-dev xvfb xdotool tmux clang-14 libclang-rt-14-dev dpkg-dev file \
                desktop-file-utils seabios python3 strace clang-format nodejs libvterm-dev \
                hunspell hunspell-cs hunspell-en-us dosfstools
JOBS ?= $(shell nproc)
RUN_DIR := build/default/Plamen
# apt's whole output when packages are installed; the terminal gets one line per step.
DEPS_LOG := build/deps.log
INSTALL_PACKAGES := ./tools/deps/install_packages.sh $(DEPS_LOG)
# One line per step, the tool's output in a log; the suites of `make test` and their summary.
QUIET_STEP := ./tools/make_steps/quiet_step.sh
RUN_SUITE := ./tools/make_steps/run_suite.sh
TEST_SUMMARY := ./tools/make_steps/summary.sh
TEST_LOGS := build/test-logs

# The builds that CMake's makefiles run are make's children: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# A recipe's two steps for a CMake preset: configured quietly, then built, all of it or only
# the targets named: $(call preset_build,PRESET[,TARGETS]).
define preset_build
@cmake --preset $(1) >/dev/null
cmake --build --preset $(1) -j $(JOBS)$(if $(2), --target $(2))
endef

.PHONY: all help deps build build-asan build-tsan build-fuzz release run test fuzz bench gallery \
        book spell install uninstall package format format-check clean

all: build ## the program, its tools and tests (build/default); the same as make build

# Each target with a line "target: ... ## what it does" is listed here.
help: ## this list
	@echo "make TARGET [JOBS=N] [PREFIX=DIR] [DESTDIR=DIR]"
	@sed -n 's/^\([a-z-]*\):.*## \(.*\)/  \1|\2/p' $(MAKEFILE_LIST) | awk -F'|' '{printf "%-12s %s\n", $$1, $$2}'
	@echo "Variables: JOBS (parallel jobs, default: nproc), PREFIX (default /usr/local) and DESTDIR"
	@echo "for install and uninstall, FUZZ_SECONDS and TEST_FUZZ_SECONDS for the fuzzers."

deps: ## install the missing Debian packages (one line per step; apt's output in build/deps.log)
	@$(INSTALL_PACKAGES) $(DEB_PACKAGES)

build: deps ## build everything with the default preset (build/default)
	$(call preset_build,default)

build-asan: deps ## build everything with AddressSanitizer and UBSan (build/asan)
	$(call preset_build,asan)

# The tests that run the program on more than one thread (runs at once, a child's watcher).
build-tsan: deps ## build the tests with ThreadSanitizer (build/tsan)
	$(call preset_build,tsan)

# The build that is installed and packaged: optimised, without debug info and tests.
release: deps ## the Release build that make install and make package use (build/release)
	$(call preset_build,release)

# The program's folder holds the binary, EGAVGA.BGI and Plamen.cfg; a saved setting stays.
$(RUN_DIR)/Plamen.cfg:
	@mkdir -p $(RUN_DIR)
	@printf '1\r\n' > $@

# What the window needs: the program, its driver file, the headless runner that the hint below
# offers, and the unpacker of the CD items with its sample archive; and the terminal's program
# beside them, which the README offers for a terminal. Tests, benchmarks and tools build under
# their own targets.
RUN_TARGETS := plamen plamen-terminal plamen-headless plamen-unpacker driver-file

# What make run says as the window opens: what a new reader needs before the first key.
RUN_FIRST_LINE := Plamen 2: hold Scroll Lock to pass the 79 s intro 20 times faster; on a Czech keyboard type digits with Shift (as under DOS).

# Without a display the window cannot open (the program ends with exit code 1): say so in one
# line, how to run the magazine headless instead, and end with 1. Closing the window (exit
# code 255) is a normal end.
HEADLESS_HINT := use the headless runner instead: cd $(RUN_DIR) && ./plamen-headless --keys 0 --screenshot screen.png

run: deps $(RUN_DIR)/Plamen.cfg ## build the program and start the magazine in a window
	$(call preset_build,default,$(RUN_TARGETS))
	@cd $(RUN_DIR) && if [ ! -x ./plamen ] || [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set); $(HEADLESS_HINT)" >&2; exit 1; \
	else echo "$(RUN_FIRST_LINE)"; ./plamen; status=$$?; \
	  if [ $$status = 1 ]; then echo "No window could be opened on display $$DISPLAY$$WAYLAND_DISPLAY; $(HEADLESS_HINT)" >&2; exit 1; \
	  elif [ $$status != 0 ] && [ $$status != 255 ]; then exit $$status; fi; fi

build-fuzz: deps ## build the libFuzzer targets with clang (build/fuzz)
	$(call preset_build,fuzz,fuzz-targets)

# Every suite runs, each with its output in build/test-logs and one line on the terminal, and
# the end is one summary of them all; make test fails when one of them did.
SUITE_LOGS = $(TEST_LOGS)/ctest-default.log $(TEST_LOGS)/ctest-asan.log $(TEST_LOGS)/ctest-tsan.log \
             $(TEST_LOGS)/fuzz.log $(WEB_SUITE_LOGS) $(TEST_LOGS)/format.log
test: build build-asan build-tsan build-fuzz web test-web-deps ## build everything and run every test, then one summary
	@rm -f $(TEST_LOGS)/*.result
	@$(RUN_SUITE) ctest "ctest default" $(TEST_LOGS)/ctest-default.log ctest --preset default -j $(JOBS) || :
	@$(RUN_SUITE) ctest "ctest asan" $(TEST_LOGS)/ctest-asan.log ctest --preset asan -j $(JOBS) || :
	@$(RUN_SUITE) ctest "ctest tsan" $(TEST_LOGS)/ctest-tsan.log ctest --preset tsan -j $(JOBS) || :
	@$(RUN_SUITE) fuzz "fuzz" $(TEST_LOGS)/fuzz.log ./fuzz/run.sh $(TEST_FUZZ_SECONDS) || :
	@$(WEB_SUITE) || :
	@$(RUN_SUITE) format "format" $(TEST_LOGS)/format.log ./tools/make_steps/check_format.sh || :
	@$(TEST_SUMMARY) "make test" $(SUITE_LOGS)

# Each fuzz target for FUZZ_SECONDS (make test runs them for TEST_FUZZ_SECONDS).
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 5
fuzz: build-fuzz ## run each fuzz target for FUZZ_SECONDS (300 by default)
	./fuzz/run.sh $(FUZZ_SECONDS)

bench: build ## run the benchmarks
	./build/default/bench/plamen_bench

# Installs like any program, stripped, from the Release build: PREFIX (default /usr/local), and
# DESTDIR for staging. The manifest of what was installed stays in the prefix, so that
# `make uninstall` with the same PREFIX removes exactly that, even after `make clean`.
PREFIX ?= /usr/local
install: release ## install into PREFIX (default /usr/local; DESTDIR is respected)
	@DESTDIR="$(DESTDIR)" ./dist/install_prefix.sh build/release "$(PREFIX)"

# The uninstaller is built in the Release build's folder (a small tool of its own, also after
# `make clean`): it walks the prefix without following a link.
uninstall: deps ## remove what make install put into PREFIX, from its manifest there (never through a link)
	$(call preset_build,release,plamen-uninstall)
	@DESTDIR="$(DESTDIR)" ./dist/uninstall_prefix.sh build/release "$(PREFIX)"

# The Debian package in build/package, its contents, and what Debian's lintian says of it.
package: release ## the Debian package build/package/plamen_*.deb, its contents and lintian's word
	@$(INSTALL_PACKAGES) lintian
	@$(QUIET_STEP) "Packing build/package/plamen_*.deb with CPack" build/package/cpack.log \
	  cpack --config build/release/CPackConfig.cmake -B build/package
	dpkg-deb --info build/package/plamen_*.deb
	dpkg-deb --contents build/package/plamen_*.deb
	lintian --info --display-info --pedantic build/package/plamen_*.deb

# Every screen of the magazine as a PNG in docs/gallery, and the table of them in the README.
gallery: build ## redraw docs/gallery and the README's table of screens
	./build/default/tools/gallery/plamen-gallery --out docs/gallery --readme README.md

# The whole issue as a document: every screen's text beside its gallery picture.
book: build ## rewrite docs/issue.md, the issue as text, and docs/issue.en.md, the issue in English
	./build/default/tools/gallery/plamen-gallery --book docs/issue.md --reading-book build/issue-read.md
	node tools/gallery/english_book.js build/issue-read.md docs/issue.en.md

# The words of the two books that the dictionaries do not know, for a reader to go through.
spell: deps ## list the words of docs/issue.md and docs/issue.en.md unknown to hunspell
	@python3 tools/gallery/spell_check.py docs/issue.md docs/issue.en.md

format: deps ## format the sources with clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps ## check that every source is as clang-format writes it (make test does too)
	@./tools/make_steps/check_format.sh

clean: ## remove build/
	rm -rf build

include web.mk
