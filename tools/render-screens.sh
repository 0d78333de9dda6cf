#!/usr/bin/env bash
# Renders every screen of the game headless at 720x1280 into a folder of PNGs, in both themes and both
# languages, so two builds can be compared pixel by pixel (tools/compare-screens.sh).
# Usage: tools/render-screens.sh OUTDIR [LUMATILE_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/render-screens.sh OUTDIR [LUMATILE_BINARY]}
game=${2:-build/default/lumatile}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each screen is a script played from a fresh data folder prepared with the theme, no tutorial (unless the
# screen is the tutorial) and no coins, so the tools open the coin store.
script() {
    case $1 in
    menu) echo "wait 1" ;;
    hexagon | square) printf 'menu %s\nsettle\n' "$1" ;;
    hexagon-moves | square-moves)
        printf 'menu %s\nsettle\n' "${1%-moves}"
        for x in -3 0 2 -1 3 1; do printf 'drag 0 -6 %s 2\nsettle\n' "$x"; done ;;
    tutorial) printf 'menu hexagon\nwait 2\n' ;;
    store-opening) printf 'menu hexagon\nsettle\nclick ChuiziBtn\nwait 0.2\n' ;;
    store) printf 'menu hexagon\nsettle\nclick ChuiziBtn\nwait 1\n' ;;
    ad) printf 'menu hexagon\nsettle\nwait 6\nclick ChuiziBtn\nwait 1\nclick MovieBtn\nwait 1.5\n' ;;
    esac
}

for theme in day night; do
    for lang in en zh; do
        for screen in menu hexagon square hexagon-moves square-moves tutorial store-opening store ad; do
            data="$work/$theme-$lang-$screen"
            tutorial=1
            [ "$screen" = tutorial ] && tutorial=0
            printf 'pref IsTutorial %s\npref TotalCoinCount 0\npref CurrentTheme %s\nquit\n' \
                "$tutorial" "$([ "$theme" = night ] && echo 1 || echo 0)" >"$work/prep.txt"
            "$game" --headless --data-dir "$data" --script "$work/prep.txt" >/dev/null 2>&1
            script "$screen" >"$work/play.txt"
            "$game" --headless --seed 5 --lang "$lang" --data-dir "$data" --script "$work/play.txt" \
                --screenshot "$out/$theme-$lang-$screen.png" >/dev/null 2>&1
        done
    done
done
ls "$out" | wc -l | xargs echo "screens written to $out:"
