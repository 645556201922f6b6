# The browser build (included by the Makefile). See web/README.md.
#   make web         build/web/site: the page, wisp.js, wisp.wasm, the data, the worker
#   make serve       serve it on this machine and the local network (PORT=8000); with EDIT=1
#                    on this machine only, and the level editor saves into data/levels/
#   make web-check   the site's size against its goal, then the browser tests (Chromium
#                    through Playwright, a phone's profile), the game's and the level
#                    editor's (these check saved levels with the native build's
#                    build/release/wisp, or WISP_PROGRAM)
#   make web-size    the site's size, raw, gzip and Brotli, per file and in all
#   make web-figures the time to the first frame and the wasm heap, in headless Chromium
WEB_BUILD := build/web
WEB_SITE := $(WEB_BUILD)/site
PORT ?= 8000

.PHONY: web web-deps serve web-check web-size web-figures

web-deps:
	@scripts/install-deps.sh
	@scripts/install-web-deps.sh --build

web: web-deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

serve:
	@test -f $(WEB_SITE)/index.html || $(MAKE) web
	python3 web/tools/serve.py --dir $(WEB_SITE) --port $(PORT) $(if $(EDIT),--edit-levels data/levels)

web-check: web
	python3 web/tools/size_report.py --check $(WEB_SITE)
	@scripts/install-web-deps.sh
	cd web/tests && WISP_SITE=$(abspath $(WEB_SITE)) node run.mjs
	cd web/tests && WISP_SITE=$(abspath $(WEB_SITE)) node editor.mjs

web-size: web
	python3 web/tools/size_report.py $(WEB_SITE)

web-figures: web
	@scripts/install-web-deps.sh
	cd web/tests && WISP_SITE=$(abspath $(WEB_SITE)) node figures.mjs
