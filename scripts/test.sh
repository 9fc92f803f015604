#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test; arguments go to the configuring cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
# The same tree built with clang too, with the same arguments (warnings as errors alike), and
# its tests run: each compiler warns of things the other lets pass. Without debug information,
# which no test reads and which lengthens a build on a small machine. GNU strip makes the package:
# llvm-strip cannot strip the statically linked programs and leaves them whole.
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_STRIP="$(command -v strip)" "$@" >/dev/null
cmake --build build-clang -j"$(nproc)"
# The package's lintian run and the class server's load test ask nothing of the compiler that
# the first build's run has not asked: they run there only.
ctest --test-dir build-clang --output-on-failure -j"$(nproc)" --timeout 600 \
  -E '^PackageTest\.|^klasserver_load_test$'
# The web page in a browser: built with Debian's emscripten, tried in Debian's chromium. Only
# a machine that cannot have those two skips it, and says so.
if bash scripts/install-web-deps.sh && command -v emcc >/dev/null && [ -x /usr/bin/chromium ]; then
  bash scripts/build-web.sh
  (cd web/test && npm ci --no-audit --no-fund >/dev/null && node --test ./*.test.mjs)
else
  echo "SKIPPED: the web page's build and browser test (emscripten or chromium could not be installed)"
fi
