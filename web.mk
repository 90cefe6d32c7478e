# The magazine in a web page: `make web` builds build/web, `make test-web` runs the browser test.
# (Filled in by the web host's build.)

.PHONY: web test-web

web:
	@echo "The web build is not there yet."

test-web:
	@true
