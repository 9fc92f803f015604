#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when any is missing.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libsdl2-dev          # the window, keys and the beep (parade-screen)
  libespeak-ng-dev espeak-ng-data  # the Dutch voice that reads the texts aloud (parade-screen)
  sox                  # measures the voice's speech in a WAV file (tests)
  librsvg2-dev         # renders the SVG artwork (picture maker)
  libcairo2-dev        # rasterises the artwork and writes the PDF printouts
  libpango1.0-dev      # lays out the class report's text: cells with a width, wrapping, ellipsis
  libpng-dev           # screen dumps and golden images
  libinih-dev          # reads parade.ini
  fonts-dejavu-core    # a monospace font for the PDF printouts
  poppler-utils        # pdfinfo and pdftotext check the PDF printouts (tests)
  libgtest-dev libgmock-dev  # unit and end-to-end tests
  netpbm               # a second PCX codec, for interoperability tests and the benchmark
  fuse3 libfuse3-dev   # a test file system whose rename is a copy and a delete, as on some shares
  xvfb xdotool imagemagick x11-utils libx11-dev  # window tests under a virtual X display
  clang libclang-rt-dev  # the second compiler of scripts/test.sh; libFuzzer and the sanitizers for the fuzz test
  librsvg2-bin         # rsvg-convert draws the icon's PNG sizes and the AppStream screenshot
  dpkg-dev             # dpkg-shlibdeps finds the Debian package's library dependencies (cpack)
  desktop-file-utils appstream lintian  # check the menu entry, the metadata and the package (tests)
  nlohmann-json3-dev   # the class's events as JSON (the page, parade-klasserver)
  libcpp-httplib-dev libssl-dev  # parade-klasserver's HTTP and TLS, and its tests' client
  libpqxx-dev          # parade-klasserver in front of PostgreSQL
  libsodium-dev        # Argon2id for the classes' passwords, the devices' tokens
  postgresql curl      # the class server's tests and scripts/klasserver.sh: a throwaway cluster
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
