#!/usr/bin/env bash
# Configures and builds everything into build/, the tests and the benchmarks too; arguments go
# to the configuring cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-test-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARADE_TESTS=ON "$@" >/dev/null
cmake --build build -j"$(nproc)"
