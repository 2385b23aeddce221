#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType and HarfBuzz,
# SQLite, libpng, zlib) with emscripten, from Debian's source packages of the versions the
# desktop build uses. They go once into a cache folder outside the clone, keyed by the package
# versions, the compiler and this script, and are reused from there; a second run with the same
# key does nothing. Prints the install prefix on its last line.
#
#   scripts/build-web-libs.sh            build what is missing (JOBS=4 by default)
#   TUBESORT_WEB_CACHE=DIR ...           cache somewhere else than ~/.cache/tubesort-web
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-4}
cache_root=${TUBESORT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tubesort-web}

# Every library is built with threads (the game's workers are real threads in the browser, and
# a module with shared memory takes no object built without atomics).
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
export LDFLAGS="-pthread"

# Source package, and the desktop's -dev package whose version it must match.
sources=(zlib:zlib1g-dev libpng1.6:libpng-dev sqlite3:libsqlite3-dev libsdl2:libsdl2-dev
         freetype:libfreetype-dev harfbuzz:libharfbuzz-dev libsdl2-ttf:libsdl2-ttf-dev)

for tool in emcc emcmake emconfigure emar apt-get dpkg-source tclsh make cmake flock; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "build-web-libs: '$tool' is missing; run scripts/install-web-deps.sh first" >&2
        exit 1
    fi
done

# emscripten's optimiser loads npm's acorn (scripts/install-web-deps.sh puts it in the cache).
if ! NODE_PATH=${NODE_PATH:-} node -e 'require("acorn")' 2>/dev/null; then
    echo "build-web-libs: emscripten needs npm's acorn on NODE_PATH; run" \
         "NODE_PATH=\$(scripts/install-web-deps.sh | tail -1) $0" >&2
    exit 1
fi

# A source list of its own (the system's lists are never touched): the same archives as the
# system's binary entries, as deb-src.
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
rm -f "$apt_dir/parts/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

# The version of each source package: the newest the archive has of the desktop's upstream
# version, where its -dev package is installed (a security update may have replaced the
# exact Debian revision), or else the newest the archive has.
upstream() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' -e 's/+dfsg.*$//' -e 's/\.dfsg.*$//'; }
apt-get "${apt_opts[@]}" update >&2
versions=()
for entry in "${sources[@]}"; do
    src=${entry%%:*} dev=${entry#*:}
    all=$(apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' | sort -V)
    want=$(dpkg-query -W -f='${Status} ${source:Version}' "$dev" 2>/dev/null |
        sed -n 's/^install ok installed //p' | upstream)
    v=
    for cand in $all; do
        if [ -z "$want" ] || [ "$(echo "$cand" | upstream)" = "$want" ]; then v=$cand; fi
    done
    if [ -z "$v" ]; then
        echo "build-web-libs: the archive has no source of '$src' at the desktop's version" \
             "${want:-(any)}; it has: ${all:-nothing}" >&2
        exit 1
    fi
    versions+=("$src=$v")
done

key=$( { printf '%s\n' "${versions[@]}"; emcc --version | head -1; echo "$CFLAGS";
         cat "$0"; } | sha256sum | cut -c1-16)
out="$cache_root/$key"
if [ -f "$out/done" ]; then
    echo "$out/prefix"
    exit 0
fi
# One build per key at a time (two checkouts building at once): the second waits for the first
# and takes its result. The build goes into a folder of its own, moved into place when whole.
mkdir -p "$cache_root"
exec 9>"$cache_root/$key.lock"
flock 9
if [ -f "$out/done" ]; then
    echo "$out/prefix"
    exit 0
fi
work="$cache_root/$key.partial"
prefix="$work/prefix"
echo "build-web-libs: building ${versions[*]} into $out" >&2
start=$(date +%s)
rm -rf "$work"
mkdir -p "$work/src" "$prefix"

cd "$work/src"
for v in "${versions[@]}"; do
    apt-get "${apt_opts[@]}" source --download-only "$v" >&2
done
for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" >/dev/null
done
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {  # source folder, then its CMake options
    local src=$1
    shift
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$src/build-web" -j "$jobs" >&2
    cmake --install "$src/build-web" >&2
}

# zlib
z=$(srcdir zlib)
(cd "$z" && CHOST= emconfigure ./configure --static --prefix="$prefix" >&2 &&
    emmake make -j "$jobs" libz.a >&2 && emmake make install >&2)

# libpng
cmake_lib "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# SQLite: the amalgamation is made by its own native build, then compiled once for the web.
s=$(srcdir sqlite3)
mkdir -p "$s/native"
(cd "$s/native" && ../configure >/dev/null && make sqlite3.c >/dev/null)
# One connection per file in the browser: exclusive locking keeps the write-ahead log's index
# in the heap instead of a shared-memory file, which the browser's file system cannot share.
emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$s/native/sqlite3.c" -o "$s/native/sqlite3.o"
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$s/native/sqlite3.o"
cp "$s/native/sqlite3.h" "$prefix/include/"

# SDL2
cmake_lib "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=ON -DSDL_THREADS=ON

# FreeType, then HarfBuzz on it, then SDL2_ttf on both
# FreeType on the zlib above: without it, it builds a copy of its own that clashes at link.
cmake_lib "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
cmake_lib "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
cmake_lib "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF

printf '%s\n' "${versions[@]}" >"$work/versions"
rm -rf "$work/src"
touch "$work/done"
rm -rf "$out"
mv "$work" "$out"
echo "build-web-libs: done in $(($(date +%s) - start)) s" >&2
echo "$out/prefix"
