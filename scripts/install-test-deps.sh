#!/usr/bin/env bash
# Installs the Debian packages that the tests, the benchmarks, the class server and the Debian
# package need beyond those of the programs (scripts/install-deps.sh), when any is missing.
set -euo pipefail
packages=(
  libgtest-dev libgmock-dev  # unit and end-to-end tests
  poppler-utils        # pdfinfo and pdftotext check the PDF printouts
  netpbm               # a second PCX codec, for interoperability tests and the benchmark
  sox                  # measures the voice's speech in a WAV file
  fuse3 libfuse3-dev   # a test file system whose rename is a copy and a delete, as on some shares
  xvfb xdotool imagemagick x11-utils libx11-dev  # window tests under a virtual X display
  clang libclang-rt-dev  # the second compiler of scripts/test.sh; libFuzzer and the sanitizers
  cups-daemon cups-client  # a print server of the tests' own for the print queue's tests
  dpkg-dev             # dpkg-buildflags' hardening; dpkg-shlibdeps finds the package's libraries
  desktop-file-utils appstream lintian  # check the menu entry, the metadata and the package
  man-db               # man reads the manual pages as a user would, with its warnings
  libcpp-httplib-dev libssl-dev  # parade-klasserver's HTTP and TLS, and its tests' client
  libpqxx-dev          # parade-klasserver in front of PostgreSQL
  libsodium-dev        # Argon2id for the classes' passwords, the devices' tokens
  postgresql curl      # the class server's tests and scripts/klasserver.sh: a throwaway cluster
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
