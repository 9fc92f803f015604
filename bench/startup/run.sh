#!/usr/bin/env bash
# WDSPEL0 from its start to the main menu's wait point (virtual clock, pacing = fast) beside
# WDPL0's bare start: bash bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-41}
cmake --build "$build" --target startup-bench >/dev/null
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$build/bin/parade-setup" "$root" >/dev/null
"$build/bin/startup-bench" "$build/bin" "$root" "$runs"
