#!/usr/bin/env bash
# Builds the Debian package (a release build of the game alone, through ccache), plays the packaged game
# headless for a few frames with a screenshot, unpacked into a folder of its own (a moved prefix) and, as
# root, installed with dpkg; checks its desktop entry, its AppStream metadata, its man page and the package
# itself (lintian). Usage: tools/package-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

# The compiler's cache answers a build from another clone of the same sources too.
export CCACHE_BASEDIR=$PWD
cmake --preset package -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build --preset package
version=$(sed -n 's/^project(lumatile VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/package/lumatile_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package-check: no $deb" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package-check: $*" >&2
    exit 1
}

# play GAME SHARE: the game at GAME says its version and plays 30 headless frames with the assets of
# SHARE, with no warning, and its screenshot shows the board.
play() {
    local game=$1 share=$2 data
    data=$(mktemp -d "$work/data.XXXXXX")
    [ "$("$game" --version)" = "lumatile $version" ] || fail "$game --version: $("$game" --version)"
    env -u LUMATILE_ASSETS -u LUMATILE_STREAMING_ASSETS "$game" --headless --frames 30 --mode hexagon \
        --seed 5 --data-dir "$data" --screenshot "$data/shot.png" --verbose 2>"$data/log.txt" ||
        fail "$game did not play: $(cat "$data/log.txt")"
    grep -qx "assets: $share" "$data/log.txt" || fail "$game did not read its assets from $share"
    grep -q "^text faces (bundled)" "$data/log.txt" || fail "$game did not draw with the fonts it ships"
    if grep -E '^\[(warn|error)\]' "$data/log.txt"; then fail "$game warned"; fi
    [ -s "$data/lumatile.log" ] || fail "$game wrote no log file"
    [ "$(identify -format '%wx%h' "$data/shot.png")" = 720x1280 ] || fail "$game: no screenshot"
    # A drawn board has hundreds of colours; a frame without its sprites or texts has a handful.
    colours=$(convert "$data/shot.png" -format %k info:)
    [ "$colours" -gt 200 ] || fail "$game: the screenshot has only $colours colours"
    echo "package-check: $game plays, $colours colours in its screenshot"
}

# A prefix that is not the one the package names: the game finds its assets beside itself.
dpkg-deb -x "$deb" "$work/moved"
play "$work/moved/usr/games/lumatile" "$work/moved/usr/share/lumatile"

desktop-file-validate "$work/moved/usr/share/applications/org.lumatile.Lumatile.desktop"
appstreamcli validate --no-net "$work/moved/usr/share/metainfo/org.lumatile.Lumatile.metainfo.xml"
MANWIDTH=80 man -l "$work/moved/usr/share/man/man6/lumatile.6.gz" 2>/dev/null | grep -q -- "--version" ||
    fail "the man page does not show the options"
# Errors and warnings fail the check; lintian's notes are shown.
lintian --fail-on error,warning --info "$deb" 2>&1 | grep -v "root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian found errors or warnings"

if [ "$(id -u)" = 0 ]; then
    # Installed as a player would, then taken away again unless it was there before.
    was=$(dpkg-query -W -f='${Status}' lumatile 2>/dev/null || true)
    dpkg -i "$deb" >/dev/null
    play /usr/games/lumatile /usr/share/lumatile
    case $was in *"install ok installed"*) ;; *) dpkg -r lumatile >/dev/null ;; esac
else
    echo "package-check: not root, so the package was checked unpacked and not installed with dpkg"
fi
echo "package-check: $deb passed"
