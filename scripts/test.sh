#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test; arguments go to the configuring cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
