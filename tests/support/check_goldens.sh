#!/usr/bin/env bash
# Usage: check_goldens.sh CTEST BUILD_DIR TESTS_DIR
# After a test run: fails listing every golden image under TESTS_DIR/*/golden that no test
# read (the comparison notes each one in BUILD_DIR/golden-read). Only a run of every test that
# compares goldens can tell; after a partial run it says so and exits 77 (skipped).
set -euo pipefail
ctest=$1
build=$2
tests=$3
notes=$build/golden-read

expected=$("$ctest" --test-dir "$build" -N -L '^goldens$' -FA '.*' | sed -n 's/^Total Tests: //p')
ran=$(find "$notes/ran" -type f 2>/dev/null | wc -l)
if [ "$ran" -lt "$expected" ]; then
  echo "$ran of the $expected tests that compare golden images ran: the goldens are not checked"
  exit 77
fi

unread=()
for golden in "$tests"/*/golden/*.png; do
  folder=$(basename "$(dirname "$(dirname "$golden")")")
  [ -e "$notes/$folder/$(basename "$golden")" ] || unread+=("${golden#"$tests"/}")
done
if [ ${#unread[@]} -gt 0 ]; then
  echo "golden images that no test reads (remove them, or the test that lost them is wrong):"
  printf '  tests/%s\n' "${unread[@]}"
  exit 1
fi
echo "every one of the $(ls "$tests"/*/golden/*.png | wc -l) golden images was read"
