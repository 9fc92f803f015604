#!/usr/bin/env bash
# The pacing model's animations on a virtual clock, and idle processor use under Xvfb:
#   bash bench/pacing/run.sh [BUILD_DIR] [IDLE_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target pacing-bench idle-bench >/dev/null
"$build/bin/pacing-bench"
"$build/bin/idle-bench" "${2:-5}" 2>/dev/null
