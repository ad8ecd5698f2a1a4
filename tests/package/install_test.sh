#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root (dpkg -x) and runs the installed game headless:
# it must find its data under the root's share/ without MF_DATA_DIR, and say so when a data file
# there is broken. The .tar.gz, unpacked anywhere, runs the same way. Exit 77 (skipped) without
# the Debian package tools.
# usage: install_test.sh BUILD_DIR CPACK
set -euo pipefail
build="$1"; cpack="$2"
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (apt-get install dpkg-dev)"
    exit 77
  fi
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$cpack" -G "DEB;TGZ" -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; exit 1; }
deb="$(ls "$scratch"/out/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsqlite3-0 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || { echo "Depends lacks $lib: $depends"; exit 1; }
done
dpkg -x "$deb" "$scratch/root"
for f in usr/bin/mergefight usr/lib/mergefight/mergefight-devices.so usr/share/mergefight/data/units.toml usr/share/mergefight/data/levels.toml \
         usr/share/mergefight/data/ads.toml usr/share/applications/mergefight.desktop \
         usr/share/icons/hicolor/256x256/apps/mergefight.png; do
  [ -e "$scratch/root/$f" ] || { echo "not installed: $f"; exit 1; }
done

play() {  # [BINARY]
  env -u MF_DATA_DIR SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true \
    "${1:-$scratch/root/usr/bin/mergefight}" --headless --scene 1 --seed 3 --data-dir "$scratch/save" \
    --script - <<<$'step 2\ndump\n' 2>"$scratch/stderr.txt"
}
# Runs the unpacked game cleanly, then breaks its units.toml: the error must name that file, so the
# data it reads is its own copy and not the source tree's.
check() {  # BINARY DATA_FOLDER WHAT
  local out
  out="$(play "$1")" || { echo "the $3 game failed"; cat "$scratch/stderr.txt"; exit 1; }
  if grep -q '"error' <<<"$out"; then echo "the $3 game reported errors:"; grep '"error' <<<"$out"; exit 1; fi
  grep -q '"cells":\[' <<<"$out" || { echo "no board in the dump of the $3 game"; exit 1; }
  echo "not = [valid" >"$2/units.toml"
  out="$(play "$1")" || true
  grep -q "error: $2/units.toml" <<<"$out" || { echo "the $3 game did not read $2/units.toml"; exit 1; }
  # A picture needs the window's libraries, from the devices module installed beside the game.
  env -u MF_DATA_DIR SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true "$1" --headless --scene 0 \
    --data-dir "$scratch/save" --frames 1 --screenshot "$scratch/shot.png" 2>"$scratch/stderr.txt" >/dev/null ||
    { echo "the $3 game cannot take a picture"; cat "$scratch/stderr.txt"; exit 1; }
  [ -s "$scratch/shot.png" ] || { echo "the $3 game made no picture"; exit 1; }
  rm -f "$scratch/shot.png"
}
check "$scratch/root/usr/bin/mergefight" "$scratch/root/usr/share/mergefight/data" installed

mkdir "$scratch/unpacked"
tar -xzf "$scratch"/out/*.tar.gz -C "$scratch/unpacked"
top="$(dirname "$(dirname "$(ls "$scratch"/unpacked/*/bin/mergefight)")")"
check "$top/bin/mergefight" "$top/share/mergefight/data" unpacked
echo "the .deb and the .tar.gz run headless and read their own data"
