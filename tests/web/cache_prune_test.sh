#!/usr/bin/env bash
# The web cache keeps the newest few complete entries of a kind and the one in use; it leaves
# entries still being made and entries of the other kinds alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/web/prune_cache.sh"
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
failures=0

entry() {  # name [completed at]
  mkdir -p "$cache/$1"
  [ $# -lt 2 ] || touch -d "$2" "$cache/$1/.complete"
}
expect() {  # what left... : the folders of the cache, sorted
  local got
  got=$(cd "$cache" && ls -1 | sort | tr '\n' ' ')
  if [ "$got" != "$* " ]; then
    echo "FAIL $case_name: left '$got', want '$* '" >&2
    failures=$((failures + 1))
  fi
}

case_name="the one in use and the two newest others stay"
entry 0000000000000001 "2026-01-01"  # in use, though the oldest
entry 0000000000000002 "2026-01-02"
entry 0000000000000003 "2026-01-03"
entry 0000000000000004 "2026-01-04"
entry 0000000000000005 "2026-01-05"
entry 0000000000000006                # still being built
entry src-0000000000000006
entry npm-00000000000000aa "2026-01-01"
prune_cache "$cache" "[0-9a-f]{16}" 3 "$cache/0000000000000001"
expect 0000000000000001 0000000000000004 0000000000000005 0000000000000006 npm-00000000000000aa \
  src-0000000000000006

case_name="npm entries apart from the libraries"
entry npm-00000000000000bb "2026-02-01"
entry npm-00000000000000cc "2026-02-02"
entry npm-00000000000000dd "2026-02-03"
prune_cache "$cache" "npm-[0-9a-f]{16}" 3 "$cache/npm-00000000000000dd"
expect 0000000000000001 0000000000000004 0000000000000005 0000000000000006 npm-00000000000000bb \
  npm-00000000000000cc npm-00000000000000dd src-0000000000000006

case_name="no more than that to keep: nothing goes"
prune_cache "$cache" "[0-9a-f]{16}" 3 "$cache/0000000000000005"
expect 0000000000000001 0000000000000004 0000000000000005 0000000000000006 npm-00000000000000bb \
  npm-00000000000000cc npm-00000000000000dd src-0000000000000006

case_name="a missing cache folder"
prune_cache "$cache/none" "[0-9a-f]{16}" 3 "$cache/none/0000000000000001"
expect 0000000000000001 0000000000000004 0000000000000005 0000000000000006 npm-00000000000000bb \
  npm-00000000000000cc npm-00000000000000dd src-0000000000000006

[ "$failures" -eq 0 ] && echo "web cache pruning: passed"
exit "$failures"
