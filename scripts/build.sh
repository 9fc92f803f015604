#!/usr/bin/env bash
# Configures and builds everything into build/, the tests, the benchmarks and the class server
# too; arguments go to the configuring cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-test-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARADE_TESTS=ON -DPARADE_CLASS_SERVER=ON "$@" >/dev/null
cmake --build build -j"$(nproc)"
