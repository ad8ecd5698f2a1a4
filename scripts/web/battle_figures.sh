#!/usr/bin/env bash
# Frame times of the same full-board battle in the browser and in the desktop build (offscreen
# GL), for the figures of the web build. Needs `make web` and `make build`.
#   scripts/web/battle_figures.sh [FRAMES]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
frames=${1:-180}
tmp=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null; rm -rf "$tmp"' EXIT
# Level 4, coins, ten units bought beside those a first start has, then Fight.
{
  printf '%s\n' "step 2" "key n" "step 2" "key n" "step 2" "key n" "step 2" "key u" "step 2"
  for _ in 1 2 3 4 5; do echo "click btn_monster_"; done
  for _ in 1 2 3 4 5; do echo "click btn_warrior_"; done
  printf '%s\n' "step 5" "click btn_fight" "step 30"
} >"$tmp/battle.txt"

modules=$(bash scripts/web/npm.sh)
source scripts/web/serve_build.sh
serve_build "$tmp/serve.log"
NODE_PATH="$modules" node tests/web/battle_figures.cjs "${address}index.html" "$tmp/battle.txt" "$frames"

# The desktop: the same lines headless with the offscreen renderer on, with and without the
# frames after Fight; the difference is their cost.
run() {
  { echo "screenshot $tmp/first.png"; cat "$tmp/battle.txt"; [ "$1" -gt 0 ] && echo "step $1"; echo quit; } >"$tmp/d$1.txt"
  local start end
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
    build/release/mergefight --headless --offline --scene 1 --seed 2 --window 540x960 --data-dir "$tmp/data$1-$RANDOM" \
    --script "$tmp/d$1.txt" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
base=() long=()
for _ in 1 2 3; do base+=("$(run 0)"); long+=("$(run "$frames")"); done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
echo "desktop battle frame: $(echo "scale=1; ($(median "${long[@]}") - $(median "${base[@]}")) * 1000 / $frames" | bc) ms" \
  "(offscreen GL, median of 3 runs with and without $frames frames)"
