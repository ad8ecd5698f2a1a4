#!/usr/bin/env bash
# `make test-web`: serves build/web on 127.0.0.1 and plays it in headless Chromium
# (tests/web/play.cjs); then the engine tests that run under node (tests/web/node.sh).
#   MF_WEB_SHOTS=docs/screenshots make test-web    also writes the browser screenshots
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
modules=$(bash scripts/web/npm.sh)
log=$(mktemp)
MF_SERVE_QUIET=1 python3 scripts/web/serve.py --host 127.0.0.1 --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "served at" "$log" && break; sleep 0.1; done
address=$(grep -o 'http://[^ ]*' "$log" | head -1)
[ -n "$address" ] || { cat "$log" >&2; exit 1; }
NODE_PATH="$modules" node tests/web/play.cjs "${address}index.html" ${MF_WEB_SHOTS:+"$MF_WEB_SHOTS"}
bash tests/web/node.sh
