#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of scripts/install-deps.sh, and
# only what is missing: Debian's Emscripten (compiler, its GL/OpenAL/html5 libraries), Python
# for the site tools, Brotli for the size figures, Chromium and Node for the browser tests,
# and the tests' npm packages (exactly the locked versions, once).
#   install-web-deps.sh            everything
#   install-web-deps.sh --build    only what `make web` and `make serve` need
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--build" ]; then
  exec "$here/install-packages.sh" emscripten python3 brotli
fi
"$here/install-packages.sh" emscripten python3 brotli chromium
# Node and npm from Debian only where there are none: a Node.js that brings its own npm
# (as some machines' do) conflicts with Debian's npm package.
if ! command -v node >/dev/null 2>&1; then "$here/install-packages.sh" nodejs; fi
if ! command -v npm >/dev/null 2>&1; then "$here/install-packages.sh" npm; fi

tests="$here/../web/tests"
if [ ! -d "$tests/node_modules/playwright-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  echo "Installing the browser tests' npm packages (web/tests)"
  (cd "$tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
