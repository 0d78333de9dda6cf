#!/usr/bin/env bash
# Renders every screen and dialog of the game headless at 720x1280 and 1080x2340 into a folder of PNGs, in
# both themes and both languages, so two builds can be compared pixel by pixel (tools/compare-screens.sh).
# With EVERY_FRAME=1 every run draws each of its frames, as a benchmark does, so a screen is the picture
# left by repainting only what changed from frame to frame rather than one drawn whole at the end.
# Usage: [EVERY_FRAME=1] tools/render-screens.sh OUTDIR [LUMATILE_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/render-screens.sh OUTDIR [LUMATILE_BINARY]}
game=${2:-build/default/lumatile}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each screen is a script played from a fresh data folder prepared with the theme, no tutorial (unless the
# screen is the tutorial) and no coins, so the tools open the coin store. The end of a game is the recorded
# hexagon game to its end (seed 31) with four finished games counted, so its end is the fifth. The
# more-games list (tests/data/moregame) is copied into the data folder of the screens that show it.
ending=$(grep -v '^dump' tests/data/recorded/hexagon_to_the_end.txt)
script() {
    case $1 in
    menu) echo "wait 1" ;;
    settings) printf 'wait 1\nclick SettingsBtn\nwait 1\n' ;;
    hexagon | square) printf 'menu %s\nsettle\n' "$1" ;;
    hexagon-moves | square-moves)
        printf 'menu %s\nsettle\n' "${1%-moves}"
        for x in -3 0 2 -1 3 1; do printf 'drag 0 -6 %s 2\nsettle\n' "$x"; done ;;
    tutorial) printf 'menu hexagon\nwait 2\n' ;;
    tutorial-turn) printf 'menu hexagon\nwait 2\ndrag 0 -6 0 2\nwait 2\n' ;;
    tutorial-last) printf 'menu hexagon\nwait 2\ndrag 0 -6 0 2\nwait 2\ntap 0 -6\nwait 1.5\n' ;;
    store-opening) printf 'menu hexagon\nsettle\nclick ChuiziBtn\nwait 0.2\n' ;;
    store) printf 'menu hexagon\nsettle\nclick ChuiziBtn\nwait 1\n' ;;
    ad) printf 'menu hexagon\nsettle\nwait 6\nclick ChuiziBtn\nwait 1\nclick MovieBtn\nwait 1.5\n' ;;
    pause) printf 'menu square\nsettle\nclick PauseBtn\nwait 1\n' ;;
    add-coin) printf 'menu hexagon\nsettle\nclick GameOnUIGoldCoin\nwait 1\n' ;;
    add-coin-paid)
        printf 'menu hexagon\nsettle\nwait 6\nclick GameOnUIGoldCoin\nwait 1\nclick OkBtnInAddCoin\nwait 6\n'
        printf 'click CloseButton\nwait 1\n' ;;
    gift-dealt) printf 'menu hexagon\nwait 2\nclick GiftBtn\nwait 6\n' ;;
    gift-opened) printf 'menu hexagon\nwait 2\nclick GiftBtn\nwait 6\nclick GiftBox\nwait 2\n' ;;
    gift-doubled)
        printf 'menu hexagon\nwait 6\nclick GiftBtn\nwait 6\nclick GiftBox\nwait 2\nclick OkBtnInUnlockGift\n'
        printf 'wait 6\nclick CloseButton\nwait 1\n' ;;
    continue-offer) printf '%s\nwait 1\n' "$ending" ;;
    continued) printf '%s\nclick ContinueBtnInReborn\nwait 6\nclick CloseButton\nwait 1.5\n' "$ending" ;;
    out-of-move) printf '%s\nclick CancelBtnInReborn\nwait 0.6\n' "$ending" ;;
    rate-prompt) printf '%s\nclick CancelBtnInReborn\nwait 3\n' "$ending" ;;
    game-over-record) printf '%s\nclick CancelBtnInReborn\nwait 3\nclick CancelBtnAtComment\nwait 1\n' "$ending" ;;
    game-over) printf 'pref HexBest 5000\n%s\nclick CancelBtnInReborn\nwait 3\nclick CancelBtnAtComment\nwait 1\n' "$ending" ;;
    more-games | more-games-list) printf 'wait 1\nclick MoreGamesBtn\nwait 1\n' ;;
    more-games-scrolled) printf 'wait 1\nclick MoreGamesBtn\nwait 1\ndrag 0 -3 0 1\nwait 2\n' ;;
    esac
}

# Extra settings of a screen's data folder, one pref line each.
prefs() {
    case $1 in
    tutorial*) echo "pref IsTutorial 0" ;;
    gift-*) printf 'pref IsTutorial 1\npref UnlockGiftScore 2000\n' ;;
    continue-offer | continued | out-of-move | rate-prompt | game-over*) printf 'pref IsTutorial 1\npref RateCount 4\n' ;;
    *) echo "pref IsTutorial 1" ;;
    esac
}

screens="menu settings hexagon square hexagon-moves square-moves tutorial tutorial-turn tutorial-last
    store-opening store ad pause add-coin add-coin-paid gift-dealt gift-opened gift-doubled continue-offer
    continued out-of-move rate-prompt game-over-record game-over more-games more-games-list more-games-scrolled"
for size in 720x1280 1080x2340; do
    for theme in day night; do
        for lang in en zh; do
            for screen in $screens; do
                data="$work/$size-$theme-$lang-$screen"
                { prefs "$screen"; printf 'pref TotalCoinCount 0\npref CurrentTheme %s\nquit\n' \
                    "$([ "$theme" = night ] && echo 1 || echo 0)"; } >"$work/prep.txt"
                "$game" --headless --data-dir "$data" --script "$work/prep.txt" >/dev/null 2>&1
                case $screen in more-games-*) cp -r tests/data/moregame/. "$data/" ;; esac
                script "$screen" >"$work/play.txt"
                seed=5
                case $screen in continue-offer | continued | out-of-move | rate-prompt | game-over*) seed=31 ;; esac
                "$game" --headless --size "$size" --seed "$seed" --lang "$lang" --data-dir "$data" \
                    ${EVERY_FRAME:+--bench-frames 1000000} --script "$work/play.txt" --screenshot "$out/$size-$theme-$lang-$screen.png" >/dev/null 2>&1 ||
                    echo "render-screens: $size-$theme-$lang-$screen did not play to its end" >&2
            done
        done
    done
done
ls "$out" | wc -l | xargs echo "screens written to $out:"
