#!/usr/bin/env bash
# Usage: run.sh SOURCE_DIR BUILD_DIR C_COMPILER CXX_COMPILER
# Builds main_tests, which links every program of the system as the web page's module does,
# with GCC's link-time optimisation in BUILD_DIR: the linker then sees the types of all the
# programs at once and fails where two of them give one name two definitions (-Werror=odr).
set -euo pipefail
source_dir=$1
build_dir=$2
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER="$3" -DCMAKE_CXX_COMPILER="$4" \
  -DCMAKE_CXX_FLAGS="-flto=auto" \
  -DCMAKE_EXE_LINKER_FLAGS="-flto=auto -Werror=odr -Werror=lto-type-mismatch" >/dev/null
cmake --build "$build_dir" --target main_tests -j2
