#!/usr/bin/env bash
# Times the game's start as whole processes, runs interleaved, and prints the median of each case
# with its ratio to the floor beside it:
#   headless   the game scene's first frame, no window; floor: `--help` (process start and exit)
#   rendered   the first frame of the consent screen (scene 0) and of the game scene (scene 1) in
#              an offscreen window; floor: bench's bare_window (SDL2 + GLES, one program, one frame)
# Rendered cases run cold (a fresh shader cache and data folder each time: a first start) and
# warm (the folders of an earlier start kept: every start after).
#
#   bash bench/start.sh [RUNS] [MERGEFIGHT...]   (default 9 runs, build/release/mergefight)
# Give two binaries (say, a build of main and of a branch) to time them in the same rounds.
set -euo pipefail
runs="${1:-9}"
shift || true
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=(build/release/mergefight)
bare="${MF_BARE_WINDOW:-build/release/bench/bare_window}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
printf 'step 1\nquit\n' >"$work/one-frame.txt"

now() { date +%s%N; }
# record CASE COMMAND...: runs it once and appends its wall time in ms to CASE's list.
record() {
  local name="$1" t0 t1
  shift
  t0=$(now)
  "$@" >/dev/null 2>&1 || { echo "$name: the run failed: $*" >&2; exit 1; }
  t1=$(now)
  echo $(((t1 - t0) / 1000)) >>"$work/$name.times"
}
# game BIN SCENE CACHE DATA [--headless]: one scripted frame of SCENE.
game() {
  local bin="$1" scene="$2" cache="$3" data="$4"
  shift 4
  XDG_CACHE_HOME="$cache" XDG_DATA_HOME="$data" "$bin" "$@" --offline --seed 1 --scene "$scene" \
    --data-dir "$data/game" --script "$work/one-frame.txt"
}

# The warm folders: one start of each scene fills them.
for b in "${!bins[@]}"; do
  for scene in 0 1; do
    mkdir -p "$work/warm$b-$scene"
    game "${bins[$b]}" "$scene" "$work/warm$b-$scene/cache" "$work/warm$b-$scene/data" >/dev/null 2>&1
  done
done

for ((i = 0; i < runs; ++i)); do
  record help "${bins[0]}" --help
  [ -x "$bare" ] && record bare_window "$bare"
  for b in "${!bins[@]}"; do
    bin="${bins[$b]}"
    fresh="$work/fresh$b-$i"
    record "b$b-headless_game" game "$bin" 1 "$fresh/h/cache" "$fresh/h/data" --headless
    for scene in 0 1; do
      record "b$b-cold_scene$scene" game "$bin" "$scene" "$fresh/$scene/cache" "$fresh/$scene/data"
      record "b$b-warm_scene$scene" game "$bin" "$scene" "$work/warm$b-$scene/cache" "$work/warm$b-$scene/data"
    done
    rm -rf "$fresh"
  done
done

median() { sort -n "$work/$1.times" | awk '{a[NR] = $1} END {m = a[int((NR + 1) / 2)]; printf "%.1f", m / 1000}'; }
help_ms=$(median help)
bare_ms=$([ -f "$work/bare_window.times" ] && median bare_window || echo 0)
printf '%-40s %10s %10s\n' "case (median of $runs)" "ms" "ratio"
printf '%-40s %10s %10s\n' "--help" "$help_ms" "1.0"
[ "$bare_ms" != 0 ] && printf '%-40s %10s %10s\n' "bare_window" "$bare_ms" "1.0"
for b in "${!bins[@]}"; do
  echo "${bins[$b]}:"
  for c in headless_game cold_scene0 warm_scene0 cold_scene1 warm_scene1; do
    ms=$(median "b$b-$c")
    floor=$bare_ms
    [ "$c" = headless_game ] && floor=$help_ms
    ratio=$(awk -v a="$ms" -v b="$floor" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "-"}')
    printf '  %-38s %10s %10s\n' "$c" "$ms" "$ratio"
  done
done
