#!/usr/bin/env bash
# The installed game finds everything it ships beside itself, in a prefix moved after the install: it
# reads its assets from <prefix>/share/lumatile, draws its window icon and plays headless without a warning.
# usage: check_install.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null || { echo "the install failed"; exit 1; }
mv "$work/first" "$work/moved"
game=$work/moved/bin/lumatile
for file in bin/lumatile share/lumatile/icon.svg share/lumatile/sprites/hex_tile.svg \
    share/lumatile/config/ad_units.json share/lumatile/streaming_assets/sandbox_ad.gif \
    share/applications/org.lumatile.Lumatile.desktop share/icons/hicolor/scalable/apps/org.lumatile.Lumatile.svg \
    share/metainfo/org.lumatile.Lumatile.metainfo.xml; do
    [ -e "$work/moved/$file" ] || { echo "not installed: $file"; exit 1; }
done
env -u LUMATILE_ASSETS -u LUMATILE_STREAMING_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" \
    --frames 3 --size 90x160 --data-dir "$work/data" --verbose >"$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; exit 1; }
grep -qx "assets: $work/moved/share/lumatile" "$work/out.txt" ||
    { echo "the moved game read its assets elsewhere:"; grep "^assets:" "$work/out.txt"; exit 1; }
if grep -E '^\[(warn|error)\]' "$work/out.txt"; then exit 1; fi
exit 0
