#!/usr/bin/env bash
# Installs what the web build and its browser test need, when missing: Debian's emscripten
# (no downloads at build time), Debian's chromium for the test, node and npm for playwright-core,
# and the source of Debian's inih for the module to compile.
set -euo pipefail
packages=(
  emscripten  # the WebAssembly build of the programs
  chromium    # the browser of the test (playwright-core drives /usr/bin/chromium)
  nodejs npm  # npm installs fflate (web/package-lock.json) and the test's driver (web/test/)
  dpkg-dev    # dpkg-source unpacks inih's source package
  librsvg2-bin  # rsvg-convert draws the page's icons in the sizes browsers ask for
)
# A node from elsewhere (with its own npm) will do as well.
if command -v node >/dev/null && command -v npm >/dev/null; then
  packages=("${packages[@]/nodejs/}")
  packages=("${packages[@]/npm/}")
fi
bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"

# The module reads parade.ini with inih, as the programs of this machine do, but Debian ships
# inih built for this machine only: its source package (ini.c, ini.h, with Debian's patches)
# goes to /usr/local/src/libinih for the web build to compile (PARADE_INIH_SOURCE). apt-get
# fetches it from a list of source packages of its own, so the machine's own apt set-up stays as
# it is, and checks it against the archive's signed index. Debian 13 (trixie): its source is to
# be had where an older release's may not be.
inih_source=/usr/local/src/libinih
if [ ! -f "$inih_source/ini.c" ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  archive=$(apt-get indextargets --format '$(REPO_URI)' "Target-Of: deb" "Component: main" \
    "Codename: $(. /etc/os-release && echo "$VERSION_CODENAME")" | head -n 1)
  mkdir -p "$work/lists/partial" "$work/archives/partial"
  echo "deb-src $archive trixie main" >"$work/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/none"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::Archives=$work/archives"
    -o "APT::Sandbox::User=root")
  echo "Fetching the source of Debian's libinih"
  apt-get "${apt_options[@]}" update -qq
  (cd "$work" && apt-get "${apt_options[@]}" source -qq libinih >/dev/null)
  "${sudo_cmd[@]}" mkdir -p "$inih_source"
  "${sudo_cmd[@]}" cp "$work"/libinih-*/ini.c "$work"/libinih-*/ini.h \
    "$work"/libinih-*/LICENSE.txt "$inih_source/"
fi
