#!/usr/bin/env bash
# What taking turns costs a session on one root: a result saved under the register's lock with
# its pupil found again, beside the same record appended as a single session did; and how soon
# a waiting session has the lock once its holder lets go, beside a pipe's wake-up between the
# same two processes: bash bench/sessions/run.sh [BUILD_DIR] [RUNS] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-201}
cmake --build "$build" --target sessions-bench >/dev/null
root=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/parade-sessions-bench-XXXXXX")
trap 'rm -rf "$root"' EXIT
"$build/bin/sessions-bench" "$root" "$runs"
