#!/usr/bin/env bash
# Installs the Debian packages that building and running the programs need, when any is
# missing (scripts/start.sh). The tests need more: scripts/install-test-deps.sh.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libsdl2-dev          # the window, keys and the beep (parade-screen)
  libespeak-ng-dev espeak-ng-data  # the Dutch voice that reads the texts aloud (parade-screen)
  librsvg2-dev         # renders the SVG artwork (picture maker) and the window's icon
  librsvg2-bin         # rsvg-convert draws the icon's sizes for the menu entry
  libcairo2-dev        # rasterises the artwork and writes the PDF printouts
  libpango1.0-dev      # lays out the class report's text: cells with a width, wrapping, ellipsis
  libpng-dev           # the picture maker's PNG renderings
  libinih-dev          # reads parade.ini
  nlohmann-json3-dev   # the class's events as JSON (the page, parade-klasserver)
  fonts-dejavu-core    # a monospace font for the PDF printouts
  libcurl4-openssl-dev # parade-sync's talks with the class server, the certificate checked
)
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
