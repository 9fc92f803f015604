#!/usr/bin/env bash
# A PostgreSQL cluster for trying and testing the class server: made in a new temporary
# folder, reachable only through a socket in that folder, with the role `klasserver` (no
# superuser, so that row-level security holds for it) owning the database `parade`. Prints the
# database's address as its one line, runs until SIGTERM or SIGINT, then removes the cluster.
# PostgreSQL refuses to run as root: as root the cluster belongs to `nobody`.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh)" >&2
  exit 1
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/parade-postgres.XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$folder"
  as_owner=(runuser -u nobody --)
fi
chmod 700 "$folder"
pid=
stop() {
  trap - TERM INT EXIT
  if [ -n "$pid" ]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" stop -m fast -w >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$folder"
  exit 0
}
trap stop TERM INT EXIT
cd "$folder"
# Trust on the socket alone: only the owner of the folder (and root) can reach it.
"${as_owner[@]}" "$bin/initdb" -D "$folder/data" --auth=trust --no-instructions -E UTF8 \
  --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
"${as_owner[@]}" "$bin/postgres" -D "$folder/data" -k "$folder" -c listen_addresses='' \
  -c fsync=off -c max_connections=200 >"$folder/postgres.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  "$bin/pg_isready" -q -h "$folder" && break
  kill -0 "$pid" 2>/dev/null || { cat "$folder/postgres.log" >&2; exit 1; }
  sleep 0.1
done
owner=$(stat -c %U "$folder")
"${as_owner[@]}" "$bin/psql" -q -h "$folder" -U "$owner" -d postgres -v ON_ERROR_STOP=1 \
  -c "CREATE ROLE klasserver LOGIN" -c "CREATE DATABASE parade OWNER klasserver" >/dev/null
echo "postgresql://klasserver@/parade?host=$folder"
while kill -0 "$pid" 2>/dev/null; do
  sleep 1 &
  wait $! || true
done
