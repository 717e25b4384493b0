#!/usr/bin/env bash
# Builds what is missing, then runs the client against a local stand-in service:
# on first use it creates a demo database and a random signing secret in the
# per-user data folder, starts orvandel-service on a free loopback port, starts
# the client pointed at it, prints the demo login, and stops the service when
# the client closes. The client keeps its settings (remembered login, window
# placement) in the same folder, so that deleting it starts a fresh demo whole.
# Arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
bash scripts/build.sh default orvandel orvandel-service

data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/orvandel
mkdir -p "$data_dir"
chmod 700 "$data_dir"
umask 077
db=$data_dir/service.sqlite
secret_file=$data_dir/secret
login_file=$data_dir/demo-login
log=$data_dir/service.log

if [ ! -s "$secret_file" ]; then
  head -c 32 /dev/urandom | od -An -v -tx1 | tr -d ' \n' > "$secret_file"
fi
seed=()
if [ ! -f "$db" ]; then
  seed=(--seed demo)
  rm -f "$login_file"
fi

: > "$log"
build/bin/orvandel-service --listen 127.0.0.1:0 --db "$db" --secret-file "$secret_file" "${seed[@]}" \
  >> "$log" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT

# The service prints its address (and, when seeding, the demo login) once it listens.
url=
for _ in $(seq 1 300); do
  url=$(sed -n 's/^orvandel-service listening on \(http:[^ ]*\)$/\1/p' "$log" | head -n 1)
  [ -n "$url" ] && break
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "orvandel-service did not start:" >&2
    cat "$log" >&2
    [ ${#seed[@]} -gt 0 ] && rm -f "$db" "$db-wal" "$db-shm"
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "orvandel-service did not report its address; see $log" >&2
  exit 1
fi
if [ ${#seed[@]} -gt 0 ]; then
  grep -E '^(Demo login|Other demo accounts)' "$log" > "$login_file" || true
fi

echo "Service: $url (database $db, log $log)"
if [ -s "$login_file" ]; then
  cat "$login_file"
else
  echo "No demo login recorded; remove $db to create a fresh demo database."
fi

ORVANDEL_CONFIG_DIR=$data_dir/client ORVANDEL_BASE_URL=$url ORVANDEL_SECRET=$(cat "$secret_file") \
  build/bin/orvandel "$@"
