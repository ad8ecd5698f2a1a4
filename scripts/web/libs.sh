#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf, freetype, Bullet, SQLite) with emcc
# from Debian's source packages, into a cache outside the clone keyed by the toolchain's and the
# packages' versions. Prints the prefix. Nothing is rebuilt when the prefix is complete.
#   scripts/web/libs.sh [JOBS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs=${1:-${JOBS:-$(nproc)}}
sources=(libsdl2 libsdl2-ttf freetype bullet sqlite3)
export NODE_PATH=/usr/share/nodejs

# The versions apt would fetch now, plus this script: any change makes a new cache entry.
# sed reads to the end, so emcc never writes into a closed pipe (pipefail would stop the build).
key_input="$(emcc --version | sed -n 1p)"
for s in "${sources[@]}"; do
  dsc=$(apt-get source --print-uris "$s" 2>/dev/null | grep -m1 -o "'[^']*\.dsc'")
  [ -n "$dsc" ] || { echo "no source package $s (run scripts/web/deps.sh)" >&2; exit 1; }
  key_input+=" $dsc"
done
key_input+=" $(sha256sum "$here/libs.sh" | cut -c1-16)"
key=$(printf '%s' "$key_input" | sha256sum | cut -c1-16)
cache=${MF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mergefight-web}
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work="$cache/src-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
for s in "${sources[@]}"; do
  apt-get source -q --download-only "$s" >&2
done
for dsc in *.dsc; do dpkg-source -q --no-check -x "$dsc" >&2; done

src_dir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" -print -quit; }
cmake_build() {  # name src_dir [cmake args...]
  local name=$1 src=$2; shift 2
  echo "building $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}

cmake_build freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_build sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
cmake_build bullet "$(src_dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF

# SQLite: the amalgamation from the source tree, compiled as one object.
echo "building sqlite" >&2
sq="$(src_dir sqlite3)"
(cd "$sq" && ./configure -q >"$work/sqlite.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) \
  || { tail -30 "$work/sqlite.log" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
emcc -O2 -c "$sq/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

rm -rf "$work"
touch "$prefix/.complete"
# Entries of older keys are never used again: keep a few (a branch that goes back finds its own).
source "$here/prune_cache.sh"
prune_cache "$cache" "[0-9a-f]{16}" 3 "$prefix"
echo "$prefix"
