#!/usr/bin/env bash
# Usage: run.sh BUILD_DIR TARGET...
# Builds the fuzz targets with clang++ in BUILD_DIR, runs each over its committed corpus
# (corpus/TARGET), then fuzzes each afresh for FUZZ_SECONDS: 3 unless set, a short run beside
# the other tests (CI runs 20, .ci/run). Fails on any crash, leak, undefined behaviour or hang;
# the input that did it lands in BUILD_DIR/fuzz-artifacts/TARGET/, to join corpus/TARGET/ as a
# regression file once the fault is fixed. Exits 77 (skipped) when there is no clang++.
set -euo pipefail
# 77 is kept for a missing clang++; libFuzzer ends a crash with 77 too, so any failure is 1.
trap 'exit 1' ERR
build_dir=$1
shift
seconds=${FUZZ_SECONDS:-3}

if ! clang_cxx=$(command -v clang++); then
  echo "clang++ not found: fuzz targets not built"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
compilers=(-DCMAKE_CXX_COMPILER="$clang_cxx")
if clang_c=$(command -v clang); then compilers+=(-DCMAKE_C_COMPILER="$clang_c"); fi

cmake -S "$here/../.." -B "$build_dir" "${compilers[@]}" -DPARADE_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_targets -j"$(nproc)"
for target in "$@"; do
  binary=$build_dir/bin/$target
  corpus=$here/corpus/$target
  # New inputs go to the build, never into the committed corpus.
  found=$build_dir/fuzz-found/$target
  artifacts=$build_dir/fuzz-artifacts/$target/
  mkdir -p "$found" "$artifacts"
  echo "== $target: committed corpus"
  log=$build_dir/fuzz-artifacts/$target.log
  if ! "$binary" -artifact_prefix="$artifacts" -error_exitcode=1 -timeout=10 "$corpus"/* >"$log" \
    2>&1; then
    cat "$log"
    exit 1
  fi
  echo "== $target: ${seconds}s of fuzzing"
  "$binary" -artifact_prefix="$artifacts" -max_total_time="$seconds" -timeout=10 \
    -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 "$found" "$corpus"
done
