#!/usr/bin/env bash
# Plays the game in a real window as a player would, under a private Xvfb, with clicks, drags and keys from
# xdotool, and keeps a screenshot of every step: the first-run tutorial, then on each board, theme and
# language a nearly full game played to its end, the continue, the second end, the rate prompt of the fifth
# game, the game-over video and leaderboard, retry, Esc to pause and back, pause, restart, home, the gift,
# the add-coin video, the settings switches, the more-games list flung and closed, and the menu's quit tip.
# Usage: tools/window-walk.sh OUTDIR [LUMATILE_BINARY]   (needs Xvfb, xdotool and ImageMagick's import)
set -uo pipefail
cd "$(dirname "$0")/.."
WALK_OUT=$(realpath -m "${1:?usage: tools/window-walk.sh OUTDIR [LUMATILE_BINARY]}")
WALK_GAME_BIN=$(realpath "${2:-build/default/lumatile}")
mkdir -p "$WALK_OUT"
source tools/window-walk-lib.sh
declare -A WALK_SEEN
work=$(mktemp -d)
trap 'walk_stop_x; rm -rf "$work"' EXIT
walk_start_x || exit 1

# Where the buttons sit, as fractions of the 9 by 19.5 window.
menu_hexagon=(0.50 0.539) menu_square=(0.50 0.659) menu_gear=(0.911 0.039)
game_pause=(0.082 0.040) game_coins=(0.84 0.039) game_gift=(0.131 0.710)
pause_continue=(0.50 0.440) pause_restart=(0.50 0.532) pause_home=(0.50 0.615)
dialog_ok=(0.50 0.622) gift_middle=(0.50 0.477) gift_double=(0.319 0.736) gift_collect=(0.50 0.736)
ad_close=(0.50 0.838) offer_watch=(0.50 0.620)
over_video=(0.69 0.690) over_retry=(0.50 0.690) over_home=(0.30 0.780) over_board=(0.69 0.780)
rate_later=(0.31 0.622)
settings_theme=(0.695 0.494) settings_sound=(0.695 0.583) settings_back=(0.078 0.039)
menu_more=(0.50 0.782) more_back=(0.50 0.805)

tap() { local -n at=$1; walk_tap "${at[0]}" "${at[1]}" "${2:-0.8}"; }
piece_tap() { walk_tap "$(walk_world_fx 0)" "$(walk_world_fy -6)" 0.5; }

# play_to_end TRIES: drags the piece over every line in turn, turning it after each round, until the game
# reports its end.
play_to_end() {
    local try=0 x
    while [ "$try" -lt "$1" ]; do
        for x in -3 -2 -1 0 1 2 3; do
            walk_drag 0 -6 "$x" 2 0.9
            walk_wait_log "--game over" 0 && return 0
            try=$((try + 1))
        done
        piece_tap
    done
    echo "  the game did not end in $1 drags"
    return 1
}

# prepare BOARD THEME DIR: a data folder with a nearly full game of BOARD (a recorded game to the end, less
# its last moves), the gift unlocked, four finished games counted towards the rate prompt, 200 coins and
# the more-games list of tests/data/moregame.
prepare() {
    local recorded=tests/data/recorded/$1_to_the_end.txt seed keep
    seed=$(sed -n 's/^# seed \([0-9]*\)$/\1/p' "$recorded" | head -n 1)
    keep=$([ "$1" = hexagon ] && echo 352 || echo 232)
    rm -rf "$3" && mkdir -p "$3"
    head -n "$keep" "$recorded" >"$work/prefix.txt"
    "$WALK_GAME_BIN" --headless --seed "$seed" --data-dir "$3" --script "$work/prefix.txt" >/dev/null 2>&1
    printf 'pref UnlockGiftScore 2000\npref RateCount 4\npref TotalCoinCount 200\npref CurrentTheme %s\nquit\n' \
        "$([ "$2" = night ] && echo 1 || echo 0)" >"$work/prefs.txt"
    "$WALK_GAME_BIN" --headless --data-dir "$3" --script "$work/prefs.txt" >/dev/null 2>&1
    cp -r tests/data/moregame/. "$3/"
}

# The first-run tutorial of a new player, entered by the menu button, then Esc to the pause and home.
walk_tutorial() {
    local lang=$1 tag="tutorial-$1"
    echo "$tag"
    WALK_LOG="$WALK_OUT/$tag.log"
    WALK_SEEN=()
    rm -rf "$work/new" && mkdir -p "$work/new"
    walk_launch "$work/new" "$lang" || return 1
    walk_shot "$tag-01-menu"
    tap menu_hexagon 2
    walk_shot "$tag-02-drag-hint"
    walk_drag 0 -6 0 2 1.5
    walk_shot "$tag-03-tap-hint"
    piece_tap
    sleep 1
    walk_shot "$tag-04-after-tap"
    walk_drag 0 -6 -2 2 1.5
    walk_shot "$tag-05-after-drag"
    walk_key Escape 1
    walk_shot "$tag-06-pause"
    tap pause_home 1.5
    walk_shot "$tag-07-home"
    walk_quit
}

walk_board() {
    local board=$1 theme=$2 lang=$3 tag="$1-$2-$3"
    echo "$tag"
    WALK_LOG="$WALK_OUT/$tag.log"
    WALK_SEEN=()
    prepare "$board" "$theme" "$work/$tag"
    walk_launch "$work/$tag" "$lang" || return 1
    walk_shot "$tag-01-menu"
    tap "menu_$board" 1.5
    walk_shot "$tag-02-game"

    tap game_gift 7
    walk_shot "$tag-03-gift-dealt"
    tap gift_middle 2.5
    walk_shot "$tag-04-gift-opened"
    tap gift_double 6.5
    tap ad_close 1.5
    walk_shot "$tag-05-gift-doubled"
    tap gift_collect 2
    walk_shot "$tag-06-gift-paid"

    tap game_coins 1.2
    walk_shot "$tag-07-add-coin"
    tap dialog_ok 6.5
    tap ad_close 1.5
    walk_shot "$tag-08-add-coin-paid"
    tap dialog_ok 1

    tap game_pause 1.2
    walk_shot "$tag-09-pause"
    tap pause_continue 1

    play_to_end 60
    sleep 0.7
    walk_shot "$tag-10-continue-offer"
    tap offer_watch 6
    tap ad_close 2
    walk_shot "$tag-11-after-continue"

    play_to_end 200
    sleep 0.6
    walk_shot "$tag-12-out-of-move"
    sleep 2.5
    walk_shot "$tag-13-rate-prompt"
    tap rate_later 1
    walk_shot "$tag-14-game-over"
    tap over_video 6.5
    tap ad_close 2
    walk_shot "$tag-15-game-over-video"
    tap over_board 1.2
    walk_shot "$tag-15b-leaderboard"
    walk_key Escape 1
    walk_shot "$tag-15c-leaderboard-closed"
    # the video has paid, so retry stands alone in the middle of its row
    tap over_retry 1.5
    walk_shot "$tag-16-retry"
    walk_key Escape 1
    walk_shot "$tag-16b-escape-pauses"
    walk_key Escape 1
    walk_shot "$tag-16c-escape-continues"

    tap game_pause 1.2
    tap pause_restart 1.5
    walk_shot "$tag-17-restart"
    tap game_pause 1.2
    tap pause_home 2
    walk_shot "$tag-18-home"

    tap menu_gear 1.2
    walk_shot "$tag-19-settings"
    tap settings_theme 1.2
    walk_shot "$tag-20-theme-switched"
    tap settings_sound 1
    walk_shot "$tag-21-sound-off"
    tap settings_sound 1
    tap settings_back 1.5
    walk_shot "$tag-22-back"
    tap menu_more 1.5
    walk_shot "$tag-22b-more-games"
    walk_drag 0 -3 0 4 0.1
    walk_shot "$tag-22c-more-games-flung"
    sleep 2
    walk_shot "$tag-22d-more-games-at-rest"
    tap more_back 1.5
    walk_key Escape 0.5
    walk_shot "$tag-23-quit-tip"
    walk_quit
}

walk_tutorial en
walk_tutorial zh
walk_board hexagon day en
walk_board square night zh
walk_board hexagon night zh
walk_board square day en
echo "screenshots in $WALK_OUT"
