# The magazine in a web page: `make web` builds build/web, one folder that any static host
# serves as it is (index.html, page_ui.js, plamen.js, plamen.wasm, the manifest, its icons and
# the service worker), with Debian's emscripten; `make test-web` drives it in Debian's chromium
# and compares it with the headless runner. The page takes EGAVGA.BGI and its icons from the
# native build. Each step is one line on the terminal; the tools' output goes
# to logs in build/web-obj and build/test-logs.

WEB_DEB_PACKAGES := emscripten chromium
WEB_OUT := build/web
WEB_OBJ := build/web-obj
# Debian's emscripten finds its JavaScript tools (acorn, terser) there when it links.
WEB_ENV := NODE_PATH=/usr/share/nodejs
# The browser test's measurements (first frame, key to picture, CPU while waiting, sizes).
WEB_FIGURES := build/web-figures.json

.PHONY: web web-deps test-web test-web-deps

# npm from Debian unless one is on PATH already.
web-deps:
	@$(INSTALL_PACKAGES) $(WEB_DEB_PACKAGES) $(if $(shell command -v npm),,npm)

web: build web-deps ## build the magazine's web page into build/web (emscripten)
	@$(QUIET_STEP) "Configuring the web build with emcmake" $(WEB_OBJ)/configure.log \
	  env $(WEB_ENV) emcmake cmake -S host/web -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release -DPLAMEN_WERROR=ON \
	  -DPLAMEN_DRIVER_FILE=$(CURDIR)/$(RUN_DIR)/EGAVGA.BGI \
	  -DPLAMEN_GALLERY=$(CURDIR)/build/default/tools/gallery/plamen-gallery -DPLAMEN_WEB_OUT=$(CURDIR)/$(WEB_OUT)
	@$(QUIET_STEP) "Building $(WEB_OUT) with emscripten" $(WEB_OBJ)/build.log \
	  env $(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

# The browser test needs only playwright-core from npm (no browser download): it starts the
# chromium found on PATH.
test-web-deps: web-deps
	@$(QUIET_STEP) "Installing playwright-core for the browser test from npm" $(TEST_LOGS)/npm.log \
	  npm ci --prefix tests/host/web --no-audit --no-fund

WEB_SUITE := $(RUN_SUITE) tap "browser test" $(TEST_LOGS)/web.log env PLAMEN_WEB_DIR=$(CURDIR)/$(WEB_OUT) \
             PLAMEN_RUN_DIR=$(CURDIR)/$(RUN_DIR) PLAMEN_WEB_FIGURES=$(CURDIR)/$(WEB_FIGURES) \
             node --test-reporter=tap tests/host/web/page_test.js

test-web: web test-web-deps ## drive the web page in chromium against the headless runner
	@rm -f $(TEST_LOGS)/web.log.result
	@$(WEB_SUITE) || :
	@$(TEST_SUMMARY) "make test-web" $(TEST_LOGS)/web.log
