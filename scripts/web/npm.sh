#!/usr/bin/env bash
# Installs the npm packages of web/package-lock.json into a cache outside the clone (keyed by the
# lock file) and prints the node_modules folder. Offline from the npm cache when it can be.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
key=$(cat "$root/web/package.json" "$root/web/package-lock.json" | sha256sum | cut -c1-16)
cache=${MF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mergefight-web}
dir="$cache/npm-$key"
if [ ! -f "$dir/.complete" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$dir/"
  (cd "$dir" && { npm ci --ignore-scripts --offline --no-audit --no-fund >/dev/null 2>&1 ||
                  npm ci --ignore-scripts --prefer-offline --no-audit --no-fund >&2; })
  touch "$dir/.complete"
  source "$root/scripts/web/prune_cache.sh"
  prune_cache "$cache" "npm-[0-9a-f]{16}" 3 "$dir"
fi
echo "$dir/node_modules"
