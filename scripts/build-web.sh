#!/usr/bin/env bash
# Builds the web page into build-web/: index.html with its scripts and manifest, the icons, the
# module, the class report's and the class sync's modules, the 24 pictures, fflate and the service worker. The native
# build comes first: it makes the pictures and the text font's generator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh
if [ ! -x build/bin/text-font-generator ] || [ ! -f build/pictures/WDPLB24.EXE ]; then
  bash scripts/build.sh
fi
# Debian's emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# Built for size: the page waits for the module on a first visit, and the programs' work
# between their paced waits is small.
emcmake cmake -S . -B build-web-cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DPARADE_NATIVE_BUILD="$PWD/build" >/dev/null
# At most six jobs: the machine may be shared.
cmake --build build-web-cmake --target parade classreport classsync -j"$(($(nproc) < 6 ? $(nproc) : 6))"
out=build-web
rm -rf "$out/pictures" "$out/icons"
mkdir -p "$out/pictures" "$out/icons"
cp build-web-cmake/bin/parade.js build-web-cmake/bin/parade.wasm "$out/"
cp build-web-cmake/bin/classreport.js build-web-cmake/bin/classreport.wasm "$out/"
cp build-web-cmake/bin/classsync.js build-web-cmake/bin/classsync.wasm "$out/"
# The pictures under a picture's name: school filters block addresses that end in .EXE.
for picture in build/pictures/WDPLB*.EXE; do
  name=$(basename "$picture" .EXE)
  cp "$picture" "$out/pictures/$name.pcx"
done
cp web/index.html web/page.js web/archive.js web/speech.js web/modules.js web/class_sync.js \
  web/keystrip.js web/layout.js web/storage.js web/report.js web/page.css web/manifest.webmanifest "$out/"
# The icon in the sizes browsers ask for: the favicon, the home screen's, the installed app's.
cp packaging/wimpelparade.svg "$out/icons/"
for size in 32 180 192 512; do
  rsvg-convert --width "$size" --height "$size" --output "$out/icons/wimpelparade-$size.png" \
    packaging/wimpelparade.svg
done
# fflate, the archive loader's inflater, as package-lock.json names it (no CDN): its browser
# build and its licence go beside the page.
(cd web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
cp web/node_modules/fflate/umd/index.js "$out/fflate.js"
cp web/node_modules/fflate/LICENSE "$out/fflate-LICENSE.txt"
# The service worker's cache is named after the build, so that a new build replaces it.
version=$(cat "$out"/*.js "$out"/*.wasm "$out"/*.html "$out"/*.css "$out"/*.webmanifest \
  "$out"/pictures/* "$out"/icons/* | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
echo "web page in $out/"
