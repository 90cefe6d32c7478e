# The magazine in a web page: `make web` builds build/web, one folder that any static host
# serves as it is (index.html, page_ui.js, plamen.js, plamen.wasm, the manifest, its icons and
# the service worker), with Debian's emscripten; `make test-web` drives it in each browser
# engine that Debian has (chromium, firefox-esr, and WebKitGTK through webkit2gtk-driver, on an
# Xvfb display) and compares it with the headless runner. The page takes EGAVGA.BGI and its icons from the
# native build. Each step is one line on the terminal; the tools' output goes
# to logs in build/web-obj and build/test-logs.

WEB_DEB_PACKAGES := emscripten chromium firefox-esr webkit2gtk-driver
WEB_OUT := build/web
WEB_OBJ := build/web-obj
# Debian's emscripten finds its JavaScript tools (acorn, terser) there when it links.
WEB_ENV := NODE_PATH=/usr/share/nodejs
# The browser test's measurements (first frame, key to picture, CPU while waiting, sizes), one
# file per engine.
WEB_FIGURES := build/web-figures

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

# The browser test needs only playwright-core (Chromium) and puppeteer-core (Firefox, through
# WebDriver BiDi) from npm, no browser download: it starts the browsers found on PATH.
test-web-deps: web-deps
	@$(QUIET_STEP) "Installing playwright-core and puppeteer-core for the browser test from npm" $(TEST_LOGS)/npm.log \
	  npm ci --prefix tests/host/web --no-audit --no-fund

# The engines the page is tested in, each its own suite; they run at the same time, each with
# its own log, and their lines are printed in this order once all have ended.
WEB_ENGINES := chromium firefox webkit
WEB_SUITE_LOGS := $(TEST_LOGS)/web-scripts.log $(foreach e,$(WEB_ENGINES),$(TEST_LOGS)/web-$(e).log)
# The page's scripts hold nothing that the oldest browsers the README names lack.
WEB_SCRIPTS_SUITE := $(RUN_SUITE) tap "page scripts" $(TEST_LOGS)/web-scripts.log env PLAMEN_WEB_DIR=$(CURDIR)/$(WEB_OUT) \
                     node --test-reporter=tap tests/host/web/page_syntax_test.js
web_suite = $(RUN_SUITE) tap "browser test $(1)" $(TEST_LOGS)/web-$(1).log env PLAMEN_ENGINE=$(1) \
            PLAMEN_WEB_DIR=$(CURDIR)/$(WEB_OUT) PLAMEN_RUN_DIR=$(CURDIR)/$(RUN_DIR) \
            PLAMEN_WEB_FIGURES=$(CURDIR)/$(WEB_FIGURES)-$(1).json \
            node --test-reporter=tap tests/host/web/page_test.js
WEB_SUITE := mkdir -p $(TEST_LOGS) && { $(WEB_SCRIPTS_SUITE) >$(TEST_LOGS)/web-scripts.line 2>&1 & \
              $(foreach e,$(WEB_ENGINES),$(call web_suite,$(e)) >$(TEST_LOGS)/web-$(e).line 2>&1 & ) \
             wait; } ; cat $(patsubst %.log,%.line,$(WEB_SUITE_LOGS))

test-web: web test-web-deps ## drive the web page in chromium, firefox and webkit against the headless runner
	@rm -f $(foreach l,$(WEB_SUITE_LOGS),$(l).result)
	@$(WEB_SUITE) || :
	@$(TEST_SUMMARY) "make test-web" $(WEB_SUITE_LOGS)
