#!/usr/bin/env bash
# Installs what the web build and its browser test need, when missing: Debian's emscripten
# (no downloads at build time), Debian's chromium for the test, node and npm for playwright-core.
set -euo pipefail
packages=(
  emscripten  # the WebAssembly build of the programs
  chromium    # the browser of the test (playwright-core drives /usr/bin/chromium)
  nodejs npm  # the test's driver, installed from package-lock.json into web/test/node_modules
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere (with its own npm) will do as well.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
