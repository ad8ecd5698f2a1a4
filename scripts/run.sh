#!/usr/bin/env bash
# `make run`: the game in a window; with no display, one level played headless with a screenshot.
set -uo pipefail
bin="$1"; shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
out="${MF_RUN_OUT:-out}"
mkdir -p "$out"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): playing one level headless instead."
echo "Saves go to $out/data; the screenshot of the end of the fight to $out/end-of-fight.png."
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
  "$bin" --headless --autoplay --scene 1 --data-dir "$out/data" --screenshot "$out/end-of-fight.png" "$@"
