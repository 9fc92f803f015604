#!/usr/bin/env bash
# Serves build-web/ on this computer only, to try the page: http://localhost:PORT/ (8123).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8123}"
[ -f build-web/index.html ] || bash scripts/build-web.sh
echo "De Wimpelparade staat op http://localhost:$port/ (stoppen: Ctrl+C)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
