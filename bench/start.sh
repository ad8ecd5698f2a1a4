#!/usr/bin/env bash
# Times the game's start as whole processes, runs interleaved, and prints the median of each case
# with its ratio to the floor beside it:
#   headless   the game scene's first frame, no window; floor: `--help` (process start and exit)
#   rendered   the first frame of the consent screen (scene 0) and of the game scene (scene 1) in
#              an offscreen window; floor: bench's bare_window (SDL2 + GLES, one program, one frame)
# Rendered cases run cold (a fresh shader cache and data folder each time: a first start) and
# warm (the folders of an earlier start kept: every start after).
#
#   bash bench/start.sh [RUNS] [MERGEFIGHT[:DEVICES_MODULE]...]   (default 9 runs, build/release/mergefight)
# Give two binaries (say, a build of main and of a branch) to time them in the same rounds.
#
# A window needs the devices module (mergefight-devices.so) of the build the binary comes from;
# the game looks for it beside itself and in ../lib/mergefight. A binary copied out of its build
# tree has neither: the script then looks for the tree it was built in (its source folder is
# written into it: <source>/build/<preset>/) and takes the module there if that tree's mergefight
# is the same build (same build id). Otherwise give the module after a colon, e.g.
#   bash bench/start.sh 7 build/release/mergefight /tmp/old/mergefight:/tmp/old/mergefight-devices.so
# The module must be of the same build: it runs the program's own engine code, and the game
# refuses only a module whose table of devices differs.
set -euo pipefail
runs="${1:-9}"
shift || true
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(build/release/mergefight)
bare="${MF_BARE_WINDOW:-build/release/bench/bare_window}"
module_name=mergefight-devices.so
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
printf 'step 1\nquit\n' >"$work/one-frame.txt"

build_id() { readelf -n "$1" 2>/dev/null | awk '/Build ID/ {print $3; exit}'; }
# The module of the build tree BIN was made in, if that tree's program is BIN's very build.
module_of_tree() {
  local bin="$1" id tree
  id=$(build_id "$bin")
  [ -n "$id" ] || return 1
  while read -r source; do
    for tree in "${source%/data}"/build/*/; do
      [ -f "$tree/mergefight" ] && [ -f "$tree/$module_name" ] || continue
      [ "$(build_id "$tree/mergefight")" = "$id" ] && { echo "$tree$module_name"; return 0; }
    done
  done < <(strings -n 6 "$bin" | grep -E '^/[^ ]+/data$' | sort -u)
  return 1
}
# stage N BIN MODULE: BIN (linked, or copied across file systems) into a folder of its own with
# MODULE beside it, where the game looks; prints the staged program.
stage() {
  local dir="$work/bin$1"
  mkdir -p "$dir"
  ln "$2" "$dir/mergefight" 2>/dev/null || cp "$2" "$dir/mergefight"
  ln -s "$(realpath "$3")" "$dir/$module_name"
  echo "$dir/mergefight"
}

bins=() # what runs: the given program, or its staged copy
names=() # what the table calls it
for b in "${!args[@]}"; do
  arg="${args[$b]}"
  bin="${arg%%:*}"
  module=""
  [ "$bin" != "$arg" ] && module="${arg#*:}"
  [ -x "$bin" ] || { echo "start.sh: $bin is not a program" >&2; exit 2; }
  names+=("$bin")
  folder=$(dirname "$(realpath "$bin")")
  if [ -z "$module" ] && { [ -f "$folder/$module_name" ] || [ -f "$folder/../lib/mergefight/$module_name" ]; }; then
    bins+=("$bin")
    continue
  fi
  if [ -z "$module" ] && ! module=$(module_of_tree "$bin"); then
    echo "start.sh: $bin has no $module_name beside it or in ../lib/mergefight, and the build tree it" \
      "names does not hold the same build; give the module of the build it was copied from:" \
      "$bin:PATH/TO/$module_name" >&2
    exit 2
  fi
  [ -f "$module" ] || { echo "start.sh: no devices module at $module" >&2; exit 2; }
  bins+=("$(stage "$b" "$bin" "$module")")
  echo "${names[$b]}: devices module $module"
done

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

# The warm folders: one start of each scene fills them. A binary that cannot start says why here.
for b in "${!bins[@]}"; do
  for scene in 0 1; do
    mkdir -p "$work/warm$b-$scene"
    game "${bins[$b]}" "$scene" "$work/warm$b-$scene/cache" "$work/warm$b-$scene/data" >"$work/first.log" 2>&1 || {
      echo "start.sh: ${names[$b]} cannot start scene $scene:" >&2
      cat "$work/first.log" >&2
      exit 1
    }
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
  echo "${names[$b]}:"
  for c in headless_game cold_scene0 warm_scene0 cold_scene1 warm_scene1; do
    ms=$(median "b$b-$c")
    floor=$bare_ms
    [ "$c" = headless_game ] && floor=$help_ms
    ratio=$(awk -v a="$ms" -v b="$floor" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "-"}')
    printf '  %-38s %10s %10s\n' "$c" "$ms" "$ratio"
  done
done
