#!/usr/bin/env bash
# Usage: run.sh BUILD_DIR
# Builds parade-pdf with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# BUILD_DIR and prints a page through it: it must end well and write a PDF, its libraries'
# own leaks suppressed as the sanitizer builds suppress them.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
cmake -S "$here/../.." -B "$build_dir" -DPARADE_SANITIZERS=address,undefined -DPARADE_TESTS=OFF \
  >/dev/null
cmake --build "$build_dir" --target parade-pdf -j"$(nproc)" >/dev/null
printf 'Overzicht van: ANNA\n\fOverzicht van: BERT\n' | "$build_dir/bin/parade-pdf" \
  >"$build_dir/printout.pdf"
head -c 5 "$build_dir/printout.pdf" | grep -q '^%PDF-'
echo "parade-pdf under the sanitizers: a PDF of $(stat -c %s "$build_dir/printout.pdf") bytes"
