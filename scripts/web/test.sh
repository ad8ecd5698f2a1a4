#!/usr/bin/env bash
# `make test-web`: serves build/web on 127.0.0.1 and plays it in headless Chromium
# (tests/web/play.cjs); then the engine tests that run under node (tests/web/node.sh), and the
# check of the web cache's pruning (tests/web/cache_prune_test.sh).
#   MF_WEB_SHOTS=docs/screenshots make test-web    also writes the browser screenshots
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
modules=$(bash scripts/web/npm.sh)
log=$(mktemp)
trap 'kill "${server:-}" 2>/dev/null; rm -f "$log"' EXIT
source scripts/web/serve_build.sh
serve_build "$log"
NODE_PATH="$modules" node tests/web/play.cjs "${address}index.html" ${MF_WEB_SHOTS:+"$MF_WEB_SHOTS"}
bash tests/web/node.sh
bash tests/web/cache_prune_test.sh
