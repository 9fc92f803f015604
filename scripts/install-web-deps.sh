#!/usr/bin/env bash
# Installs what the web build and its browser test need, when missing: Debian's emscripten
# (no downloads at build time), Debian's chromium for the test, node and npm for playwright-core.
set -euo pipefail
packages=(
  emscripten  # the WebAssembly build of the programs
  chromium    # the browser of the test (playwright-core drives /usr/bin/chromium)
  nodejs npm  # the test's driver, installed from package-lock.json into web/test/node_modules
)
# A node from elsewhere (with its own npm) will do as well.
if command -v node >/dev/null && command -v npm >/dev/null; then
  packages=("${packages[@]/nodejs/}")
  packages=("${packages[@]/npm/}")
fi
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
