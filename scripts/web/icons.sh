#!/usr/bin/env bash
# The page's icons: the game's own renderer draws a fighter on the board (the desktop build,
# headless, offscreen), cut to a square and scaled. Kept until the art changes.
#   scripts/web/icons.sh OUT_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$1
binary="$root/build/release/mergefight"
cache="$root/build/web-cmake/icons"
mkdir -p "$cache"
stamp=$(cat "$root"/art/*.cpp "$root"/art/*.h "$0" | sha256sum | cut -c1-16)
if [ ! -f "$cache/$stamp.png" ]; then
  [ -x "$binary" ] || (cd "$root" && make build >/dev/null)
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  printf 'wait 8\nscreenshot %s\nquit\n' "$tmp/shot.png" >"$tmp/script"
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
    "$binary" --headless --scene 1 --seed 12 --offline --data-dir "$tmp/data" --script "$tmp/script" >/dev/null
  cp "$tmp/shot.png" "$cache/$stamp.png"
fi
/usr/bin/python3 - "$cache/$stamp.png" "$out" <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
w, h = shot.size
# The board sits in the lower middle of the portrait screen.
side = int(w * 0.5)
left, top = (w - side) // 2, int(h * 0.36)
square = shot.crop((left, top, left + side, top + side))
for size in (192, 512):
    square.resize((size, size), Image.LANCZOS).save(f"{sys.argv[2]}/icon-{size}.png", optimize=True)
PY
