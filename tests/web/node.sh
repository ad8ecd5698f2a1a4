#!/usr/bin/env bash
# The engine tests that run under node: builds them with the web toolchain and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs
modules=$(bash scripts/web/npm.sh)
cmake --build --preset web --target mf_node_tests -j "${JOBS:-$(nproc)}" >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The tests write their stores under the temporary folder, as the desktop tests do.
(cd "$tmp" && XDG_DATA_HOME="$tmp" XDG_CACHE_HOME="$tmp" TMPDIR="$tmp" \
  node --no-experimental-fetch "$root/tests/web/node_tests.cjs" "$root/build/web-cmake/mf_node_tests.js" \
    "$modules/@recast-navigation/wasm/dist/recast-navigation.wasm.js" "$@")
