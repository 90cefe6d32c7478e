# The magazine in a web page: `make web` builds build/web, one folder that any static host
# serves as it is (index.html, page_ui.js, plamen.js, plamen.wasm, the manifest, its icons and
# the service worker), with Debian's emscripten; `make test-web` drives it in Debian's chromium
# and compares it with the headless runner. The page takes EGAVGA.BGI and its icons from the
# native build.

WEB_DEB_PACKAGES := emscripten chromium
WEB_OUT := build/web
WEB_OBJ := build/web-obj
# Debian's emscripten finds its JavaScript tools (acorn, terser) there when it links.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web web-deps test-web

# npm from Debian unless one is on PATH already.
web-deps:
	@$(INSTALL_PACKAGES) $(WEB_DEB_PACKAGES) $(if $(shell command -v npm),,npm)

web: build web-deps
	$(WEB_ENV) emcmake cmake -S host/web -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release -DPLAMEN_WERROR=ON \
	  -DPLAMEN_DRIVER_FILE=$(CURDIR)/$(RUN_DIR)/EGAVGA.BGI \
	  -DPLAMEN_GALLERY=$(CURDIR)/build/default/tools/gallery/plamen-gallery -DPLAMEN_WEB_OUT=$(CURDIR)/$(WEB_OUT) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

# The browser test needs only playwright-core from npm (no browser download): it starts the
# chromium found on PATH.
test-web: web
	cd tests/host/web && npm ci --no-audit --no-fund --loglevel=error
	PLAMEN_WEB_DIR=$(CURDIR)/$(WEB_OUT) PLAMEN_RUN_DIR=$(CURDIR)/$(RUN_DIR) node tests/host/web/page_test.js
