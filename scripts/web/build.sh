#!/usr/bin/env bash
# `make web`: the libraries (cached), the npm packages (cached), the fonts cut down to the
# characters the game draws, the program, and the page around it, in build/web/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
jobs=${JOBS:-$(nproc)}
bash scripts/deps.sh
bash scripts/web/deps.sh
export NODE_PATH=/usr/share/nodejs
prefix=$(bash scripts/web/libs.sh "$jobs")
modules=$(bash scripts/web/npm.sh)
out=build/web
mkdir -p build/web-cmake "$out"

# Every character in our sources and data files, plus printable ASCII: the fonts keep those only.
fonts=build/web-cmake/fonts
mkdir -p "$fonts"
/usr/bin/python3 scripts/web/glyphs.py build/web-cmake/glyphs.txt
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  if [ ! -f "$fonts/$f" ] || [ build/web-cmake/glyphs.txt -nt "$fonts/$f" ]; then
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$f" --text-file=build/web-cmake/glyphs.txt \
      --layout-features='*' --output-file="$fonts/$f"
  fi
done

cmake --preset web -DMF_WEB_PREFIX="$prefix" -DMF_WEB_FONT_DIR="$root/$fonts" >/dev/null
cmake --build --preset web -j "$jobs"

# The page: our own files, the navigation library's build, and the icons.
cp web/index.html web/manifest.webmanifest web/sw.js "$out/"
cp "$modules/@recast-navigation/wasm/dist/recast-navigation.wasm.js" \
   "$modules/@recast-navigation/wasm/dist/recast-navigation.wasm.wasm" "$out/"
bash scripts/web/icons.sh "$out"
# The service worker caches this build under a name made from its files, so a new build replaces
# the old one on the next visit.
version=$(cd "$out" && cat mergefight.js mergefight.wasm mergefight.data index.html | sha256sum | cut -c1-12)
sed -i "s/@BUILD@/$version/" "$out/sw.js"
echo "web build: $out (open it with: make serve-web)"
