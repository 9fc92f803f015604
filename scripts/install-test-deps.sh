#!/usr/bin/env bash
# Installs the Debian packages that the tests, the benchmarks and the Debian package need
# beyond those of the programs (scripts/install-deps.sh), when any is missing.
set -euo pipefail
packages=(
  libgtest-dev libgmock-dev  # unit and end-to-end tests
  poppler-utils        # pdfinfo and pdftotext check the PDF printouts
  netpbm               # a second PCX codec, for interoperability tests and the benchmark
  xvfb xdotool imagemagick x11-utils libx11-dev  # window tests under a virtual X display
  clang libclang-rt-dev  # libFuzzer and the sanitizers for the fuzz test (skipped without clang)
  cups-daemon cups-client  # a print server of the tests' own for the print queue's tests
  dpkg-dev             # dpkg-shlibdeps finds the Debian package's library dependencies (cpack)
  desktop-file-utils appstream lintian  # check the menu entry, the metadata and the package
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
