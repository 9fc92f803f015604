#!/usr/bin/env bash
# Sets up a fresh machine, makes the root when missing and starts the main program in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export PARADE_ROOT="${PARADE_ROOT:-$HOME/Parade}"
build/bin/parade-setup "$PARADE_ROOT"
exec build/bin/WDSPEL0
