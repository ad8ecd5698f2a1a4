#!/usr/bin/env bash
# Times the web build's start in headless Chromium: the first drawn frame from a fresh profile
# (cold: nothing cached) and after a reload (warm: the service worker's copy and the compiled
# code kept), medians over RUNS fresh profiles, with the page's own start-up marks beside it.
#
#   bash bench/web_start.sh [RUNS] [BUILD_DIR...]   (default 7 runs, build/web; needs `make web`)
# Give two build folders (say, a copy of main's build/web and this one) to time them in turns and
# read their ratio from the same run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${1:-7}"
shift || true
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(build/web)
modules=$(bash scripts/web/npm.sh)
work="$(mktemp -d)"
servers=()
trap 'for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done; rm -rf "$work"' EXIT
urls=()
for i in "${!dirs[@]}"; do
  MF_SERVE_QUIET=1 python3 scripts/web/serve.py --host 127.0.0.1 --port 0 --dir "${dirs[$i]}" >"$work/serve$i.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 50); do grep -q "served at" "$work/serve$i.log" && break; sleep 0.1; done
  address=$(grep -o 'http://[^ ]*' "$work/serve$i.log" | head -1)
  [ -n "$address" ] || { cat "$work/serve$i.log" >&2; exit 1; }
  urls+=("${address}index.html")
  echo "${dirs[$i]}: ${address}"
done
NODE_PATH="$modules" node tests/web/first_frame.cjs "$runs" "${urls[@]}"
