#!/usr/bin/env bash
# Sets up a fresh machine with what the programs need, builds the programs (quietly: one line
# of progress), makes the root when missing and starts the main program in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A build folder made by scripts/test.sh keeps its tests; a new one is made without them and
# without the class server, whose packages only a school's server needs.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARADE_TESTS=OFF \
    -DPARADE_CLASS_SERVER=OFF >/dev/null
fi
log=build/start-build.log
say_progress() {
  if [ -t 1 ]; then printf '\rDe Wimpelparade wordt gebouwd: %s' "$1"; fi
}
[ -t 1 ] || echo "De Wimpelparade wordt gebouwd..."
set +e
cmake --build build -j"$(nproc)" --target parade-programs 2>&1 | tee "$log" | while IFS= read -r line; do
  if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then say_progress "${BASH_REMATCH[1]}%"; fi
done
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  [ -t 1 ] && printf '\n'
  echo "Het bouwen is mislukt; de laatste regels van $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
fi
say_progress "klaar."
[ -t 1 ] && printf '\n'
export PARADE_ROOT="${PARADE_ROOT:-$HOME/Parade}"
build/bin/parade-setup "$PARADE_ROOT"
exec build/bin/WDSPEL0
