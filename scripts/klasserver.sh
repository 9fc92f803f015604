#!/usr/bin/env bash
# To try the class server: installs and builds what it needs, starts a throwaway PostgreSQL
# cluster and parade-klasserver on 127.0.0.1:PORT serving the page, makes the class CODE, and
# prints the server's address as its first line and the class's password as its second. Runs
# until SIGTERM (or Ctrl-C), then stops the server and removes the cluster.
#   bash scripts/klasserver.sh --port PORT --klas CODE
set -euo pipefail
cd "$(dirname "$0")/.."
port=
klas=
while (($#)); do
  case "$1" in
    --port) port=${2:?}; shift 2 ;;
    --klas) klas=${2:?}; shift 2 ;;
    *) echo "usage: bash scripts/klasserver.sh --port PORT --klas CODE" >&2; exit 2 ;;
  esac
done
if [ -z "$port" ] || [ -z "$klas" ]; then
  echo "usage: bash scripts/klasserver.sh --port PORT --klas CODE" >&2
  exit 2
fi
# What the build says goes to the error stream: the first two lines of the output are ours.
if [ ! -x build/bin/parade-klasserver ]; then bash scripts/build.sh >&2; fi
if [ ! -f build-web/parade.wasm ]; then bash scripts/build-web.sh >&2; fi

postgres_pid=
server_pid=
stop() {
  trap - TERM INT EXIT
  [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" || true
  [ -n "$postgres_pid" ] && kill -TERM "$postgres_pid" 2>/dev/null && wait "$postgres_pid" || true
  exit 0
}
trap stop TERM INT EXIT
exec {database_lines}< <(exec bash scripts/throwaway-postgres.sh)
postgres_pid=$!
read -r database <&"$database_lines"
password=$(build/bin/parade-klasserver --database "$database" klas toevoegen "$klas")
build/bin/parade-klasserver --database "$database" --listen "127.0.0.1:$port" --web build-web \
  2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
  curl -fs -o /dev/null "http://127.0.0.1:$port/index.html" && break
  kill -0 "$server_pid" 2>/dev/null || { echo "parade-klasserver did not start" >&2; exit 1; }
  sleep 0.1
done
echo "http://127.0.0.1:$port/"
echo "$password"
while kill -0 "$server_pid" 2>/dev/null; do
  sleep 1 &
  wait $! || true
done
