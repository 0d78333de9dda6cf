#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, freetype, SQLite, giflib, fmt,
# nlohmann-json, CLI11) for WebAssembly, once, from Debian's source packages, into $LUMATILE_WEB_CACHE/prefix.
# Emscripten's own ports want a download, so every library is built here. Usage: tools/web-libs.sh CACHE
set -euo pipefail
cache="$1"
prefix="$cache/prefix"
# Bumped when what is built here changes, so an old cache is built again.
stamp_text="libs 3"
[ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp_text" ] && exit 0

src="$cache/src"
jobs="$(nproc)"
export NODE_PATH=/usr/share/nodejs  # emscripten's acorn lives there on Debian
# Every object shares memory with the game's threads, so every library is built for threads too.
flags="-O2 -pthread"

# apt-get source wants deb-src entries; a configuration of our own gives them without touching the
# system's sources: the system's entries with their type turned to deb-src.
fetch_sources() {
    local apt="$cache/apt"
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
    else
        : >"$apt/sources.list"
    fi
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives"
                -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" -qq)
    apt-get "${opts[@]}" update
    mkdir -p "$src"
    (cd "$src" && apt-get "${opts[@]}" source --download-only "$@")
    rm -rf "$apt"
}

# The upstream tarball of a source package, unpacked to $src/NAME (Debian's own changes are for Debian's
# build and not needed here).
unpack() {
    local name="$1" tarball
    tarball="$(ls "$src/${name}"_*.orig.tar.* | grep -v '\.asc$' | head -n1)"
    rm -rf "${src:?}/$name"
    mkdir -p "$src/$name"
    tar -xf "$tarball" -C "$src/$name" --strip-components=1
}

# The configure checks link without optimising (a configuration with no flags of its own): each of the
# hundreds of checks is a whole link through emscripten, twice as slow at -O2.
cmake_build() {
    local name="$1"
    shift
    emcmake cmake -S "$src/$name" -B "$src/$name/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_TRY_COMPILE_CONFIGURATION=Checks \
        -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
        cmake --build "$src/$name/web-build" -j "$jobs" >>"$log" 2>&1 &&
        cmake --install "$src/$name/web-build" >>"$log" 2>&1 ||
        { tail -n 30 "$log"; echo "web libraries: $name did not build (all of it in $log)" >&2; exit 1; }
}

packages=(libsdl2 libsdl2-ttf libsdl2-image freetype sqlite3 giflib fmtlib nlohmann-json3 cli11)
missing=()
for p in "${packages[@]}"; do
    ls "$src/${p}"_*.orig.tar.* >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || fetch_sources "${missing[@]}"
log="$cache/build.log"
: >"$log"
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"

echo "web libraries: SDL2"
unpack libsdl2
cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON

echo "web libraries: freetype"
unpack freetype
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON

echo "web libraries: SDL2_ttf"
unpack libsdl2-ttf
cmake_build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

echo "web libraries: SDL2_image"
# PNG through its own stb and SVG through its own nanosvg: neither libpng nor zlib is needed.
unpack libsdl2-image
cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF

echo "web libraries: fmt, nlohmann-json, CLI11"
unpack fmtlib
cmake_build fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
unpack nlohmann-json3
cmake_build nlohmann-json3 -DJSON_BuildTests=OFF
unpack cli11
cmake_build cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF

echo "web libraries: giflib"
unpack giflib
(
    cd "$src/giflib"
    rm -f ./*.o
    for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
        emcc $flags -c "$c.c" -o "$c.o"
    done
    emar rcs "$prefix/lib/libgif.a" ./*.o
    cp gif_lib.h "$prefix/include/"
)

echo "web libraries: SQLite"
# The amalgamation (one sqlite3.c) is made from the tree by the host's compiler and tclsh.
unpack sqlite3
(
    cd "$src/sqlite3"
    mkdir -p host-build
    cd host-build
    ../configure >>"$log" 2>&1
    make -j "$jobs" sqlite3.c >>"$log" 2>&1
    emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h "$prefix/include/"
)

echo "$stamp_text" >"$prefix/.built"
