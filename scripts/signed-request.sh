#!/usr/bin/env bash
# Sends one signed request to orvandel-service and prints the reply.
#
#   scripts/signed-request.sh ACTION [JSON-BODY]
#
# ORVANDEL_BASE_URL   service address ending in "/" (default http://127.0.0.1:8790/)
# ORVANDEL_SECRET     the signing secret, or else ORVANDEL_SECRET_FILE (default: the secret
#                     scripts/run.sh created in the per-user data folder)
# ORVANDEL_COOKIES    cookie jar file shared with a captcha download (for "login")
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 2; }
action=$1
body=${2:-"{}"}
base=${ORVANDEL_BASE_URL:-http://127.0.0.1:8790/}
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/orvandel
secret=${ORVANDEL_SECRET:-$(cat "${ORVANDEL_SECRET_FILE:-$data_dir/secret}")}

# Envelope: nonce (GUID text, third group lower case), Unix seconds, the body's
# UTF-8 bytes as upper-case hex, and MD5(nonce + secret + timestamp + data).
IFS=- read -r g1 g2 g3 g4 g5 < /proc/sys/kernel/random/uuid
nonce="${g1^^}-${g2^^}-${g3,,}-${g4^^}-${g5^^}"
timestamp=$(date +%s)
data=$(printf '%s' "$body" | od -An -v -tx1 | tr -d ' \n' | tr 'a-f' 'A-F')
sign=$(printf '%s%s%s%s' "$nonce" "$secret" "$timestamp" "$data" | md5sum | cut -d' ' -f1)
envelope=$(printf '{"nonce":"%s","timestamp":%s,"data":"%s","sign":"%s"}' "$nonce" "$timestamp" "$data" "$sign")

jar=()
[ -n "${ORVANDEL_COOKIES:-}" ] && jar=(-b "$ORVANDEL_COOKIES" -c "$ORVANDEL_COOKIES")
curl -sS "${jar[@]}" -H 'Content-Type: application/x-www-form-urlencoded' \
  --data-binary "$envelope" "${base}proxy/${action}"
echo
