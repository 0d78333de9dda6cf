#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries once into a cache, builds the game
# for WebAssembly and serves it on the loopback with the headers it needs, printing the address to open.
#   ./tools/web.sh [PORT]    build and serve (PORT 0, the default, takes a free one)
#   ./tools/web.sh test      build and run the browser test on a phone-sized touch screen
# The cache is $LUMATILE_WEB_CACHE, else ~/.cache/lumatile-web; the page goes to build/web/site.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${LUMATILE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumatile-web}
site=build/web/site

tools/setup.sh
packages=(emscripten chromium tcl)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export NODE_PATH=/usr/share/nodejs  # emscripten's acorn lives there on Debian
export LUMATILE_WEB_PREFIX="$cache/prefix"
mkdir -p "$cache"
tools/web-libs.sh "$cache"
cmake --preset web >/dev/null
cmake --build --preset web

# Chromium as the browser test starts it: headless, nothing fetched in the background, a profile of its own.
chromium_flags() {
    echo --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync "--user-data-dir=$1"
    # Its sandbox cannot start as root; for everyone else it stays on.
    [ "$(id -u)" -ne 0 ] || echo --no-sandbox
}

# The page beside the game's files, its service worker named after this build's files so that a new
# build replaces the offline copy.
mkdir -p "$site"
cp web/index.html web/manifest.webmanifest assets/icon.svg "$site/"
cp build/web/lumatile.js build/web/lumatile.wasm build/web/lumatile.worker.js build/web/lumatile.data "$site/"
version=$(cat "$site"/lumatile.* web/index.html web/sw.js | sha256sum | cut -c1-16)
sed "s/@VERSION@/lumatile-$version/" web/sw.js >"$site/sw.js"
# The game's own icon, drawn at the sizes the manifest names by chromium itself.
icons="$cache/icons-$(sha256sum assets/icon.svg | cut -c1-16)"
if [ ! -f "$icons/icon-512.png" ]; then
    profile=$(mktemp -d)
    mkdir -p "$icons"
    echo "<body style='margin:0'><img src='file://$root/assets/icon.svg' style='width:100vw;height:100vh'>" \
        >"$profile/icon.html"
    for size in 192 512; do
        # shellcheck disable=SC2046
        chromium $(chromium_flags "$profile/profile") --hide-scrollbars --default-background-color=00000000 \
            --window-size="$size,$size" --screenshot="$icons/icon-$size.png" "file://$profile/icon.html" \
            >/dev/null 2>&1
    done
    rm -rf "$profile"
fi
cp "$icons"/icon-*.png "$site/"

if [ "${1:-}" = test ]; then
    # puppeteer-core drives Debian's chromium; it is kept in a folder of the build, never downloads a browser.
    test_dir=build/web/test
    mkdir -p "$test_dir"
    cp web/test/package.json web/test/package-lock.json "$test_dir/"
    if ! cmp -s web/test/package-lock.json "$test_dir/node_modules/.package-lock.json.kept" 2>/dev/null; then
        (cd "$test_dir" && npm ci --no-audit --no-fund --loglevel=error)
        cp web/test/package-lock.json "$test_dir/node_modules/.package-lock.json.kept"
    fi
    LUMATILE_WEB_MODULES="$test_dir/node_modules" node web/test/browser_test.mjs "$site" build/web/screens
    exit
fi
exec node web/serve.mjs "$site" "${1:-0}"
