#!/usr/bin/env bash
# parade-report on 34 pupils x 100, 1,000 and 10,000 records and answers, interleaved:
# bash bench/report/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-11}
cmake --build "$build" --target report-bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/report-bench" "$build/bin" "$work" "$runs"
