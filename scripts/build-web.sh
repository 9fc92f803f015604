#!/usr/bin/env bash
# Builds the web page into build-web/: index.html, the module, the 24 pictures, fflate, the
# service worker. The native build comes first: it makes the pictures and the text font's generator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh
if [ ! -x build/bin/text-font-generator ] || [ ! -f build/pictures/WDPLB24.EXE ]; then
  bash scripts/build.sh
fi
# Debian's emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web-cmake -DCMAKE_BUILD_TYPE=Release \
  -DPARADE_NATIVE_BUILD="$PWD/build" >/dev/null
# At most six jobs: the machine may be shared.
cmake --build build-web-cmake --target parade -j"$(($(nproc) < 6 ? $(nproc) : 6))"
out=build-web
mkdir -p "$out/pictures"
cp build-web-cmake/bin/parade.js build-web-cmake/bin/parade.wasm "$out/"
cp build/pictures/WDPLB*.EXE "$out/pictures/"
cp web/index.html web/page.js web/archive.js web/speech.js web/class_sync.js web/page.css "$out/"
# fflate, the archive loader's inflater, as package-lock.json names it (no CDN): its browser
# build and its licence go beside the page.
(cd web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
cp web/node_modules/fflate/umd/index.js "$out/fflate.js"
cp web/node_modules/fflate/LICENSE "$out/fflate-LICENSE.txt"
# The service worker's cache is named after the build, so that a new build replaces it.
version=$(cat "$out"/*.js "$out"/*.wasm "$out"/*.html "$out"/*.css "$out"/pictures/* | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
echo "web page in $out/"
