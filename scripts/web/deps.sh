#!/usr/bin/env bash
# Installs what the web build needs: the emscripten toolchain, chromium for the browser
# tests, fonttools for subsetting fonts, and the deb-src lists the library sources come from.
# A no-op when everything is present.
set -euo pipefail
packages=(emscripten chromium python3-fonttools python3-pil tcl dpkg-dev)
src_list=/etc/apt/sources.list.d/mergefight-web-src.sources
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then SUDO=sudo; else SUDO=""; fi
else SUDO=""; fi
need_root() {
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "The web build needs packages and source lists installed. Run as root: $0" >&2
    exit 1
  fi
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with nodejs on some setups; Debian ships it separately.
command -v npm >/dev/null || missing+=(npm)
updated=0
if [ ! -f "$src_list" ]; then
  need_root
  # Same mirror and keyring as the binary lists, for `apt-get source`.
  $SUDO tee "$src_list" >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  $SUDO apt-get update -q
  updated=1
fi
[ ${#missing[@]} -eq 0 ] && exit 0
need_root
echo "Installing: ${missing[*]}"
[ $updated -eq 1 ] || $SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
