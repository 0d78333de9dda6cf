# Helpers of tools/window-walk.sh: one game window under a private Xvfb, driven by xdotool, captured with
# ImageMagick's import. Sourced, not run.

source tools/xvfb-lib.sh

# The server answers its display once it takes connections.
walk_start_x() {
    xvfb_start 1080x2340x24 "$WALK_OUT/xvfb.log" || { echo "window-walk: Xvfb did not start" >&2; return 1; }
    WALK_XVFB=$XVFB_PID
}

walk_stop_x() {
    [ -n "${WALK_GAME:-}" ] && kill "$WALK_GAME" 2>/dev/null && wait "$WALK_GAME" 2>/dev/null
    [ -n "${WALK_XVFB:-}" ] && kill "$WALK_XVFB" 2>/dev/null && wait "$WALK_XVFB" 2>/dev/null
    WALK_GAME=""
    WALK_XVFB=""
}

# walk_launch DATA_DIR LANG: starts the game in a window and learns where the window sits.
walk_launch() {
    "$WALK_GAME_BIN" --verbose --data-dir "$1" --lang "$2" >"$WALK_LOG" 2>&1 &
    WALK_GAME=$!
    WALK_WIN=""
    for _ in $(seq 100); do
        WALK_WIN=$(xdotool search --pid "$WALK_GAME" 2>/dev/null | head -n 1) && [ -n "$WALK_WIN" ] && break
        sleep 0.1
    done
    [ -n "$WALK_WIN" ] || { echo "window-walk: no game window" >&2; return 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$WALK_WIN")"
    WALK_X=$X WALK_Y=$Y WALK_W=$WIDTH WALK_H=$HEIGHT
}

# walk_quit: closes the window the way a player does, two back presses on the menu, or ends the process.
walk_quit() {
    for _ in 1 2 3 4; do
        kill -0 "$WALK_GAME" 2>/dev/null || break
        xdotool key --window "$WALK_WIN" Escape 2>/dev/null
        sleep 0.5
    done
    kill "$WALK_GAME" 2>/dev/null
    wait "$WALK_GAME" 2>/dev/null
    WALK_GAME=""
}

# Window-relative fractions (0..1 across, 0..1 down) to screen pixels.
walk_px() { awk -v f="$1" -v o="$2" -v s="$3" 'BEGIN { printf "%d", o + f * s }'; }

# walk_tap FX FY: a click at that fraction of the window.
walk_tap() {
    xdotool mousemove "$(walk_px "$1" "$WALK_X" "$WALK_W")" "$(walk_px "$2" "$WALK_Y" "$WALK_H")" click 1
    sleep "${3:-0.6}"
}

# World units to window fractions: the camera shows 10 * 0.5625 / (W/H) units above and below the middle.
walk_world_fx() { awk -v x="$1" -v w="$WALK_W" -v h="$WALK_H" 'BEGIN { u = h / (20 * 0.5625 * h / w); printf "%.4f", 0.5 + x * u / w }'; }
walk_world_fy() { awk -v y="$1" -v w="$WALK_W" -v h="$WALK_H" 'BEGIN { u = h / (20 * 0.5625 * h / w); printf "%.4f", 0.5 - y * u / h }'; }

# walk_drag X1 Y1 X2 Y2: a finger drag between two world points, in ten steps.
walk_drag() {
    local x1 y1 x2 y2 i
    x1=$(walk_px "$(walk_world_fx "$1")" "$WALK_X" "$WALK_W")
    y1=$(walk_px "$(walk_world_fy "$2")" "$WALK_Y" "$WALK_H")
    x2=$(walk_px "$(walk_world_fx "$3")" "$WALK_X" "$WALK_W")
    y2=$(walk_px "$(walk_world_fy "$4")" "$WALK_Y" "$WALK_H")
    xdotool mousemove "$x1" "$y1" mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep "${5:-1.2}"
}

walk_key() {
    xdotool key --window "$WALK_WIN" "$1"
    sleep "${2:-0.6}"
}

# walk_shot NAME: the window as it is now, as OUT/NAME.png.
walk_shot() {
    import -window root -crop "${WALK_W}x${WALK_H}+${WALK_X}+${WALK_Y}" +repage "$WALK_OUT/$1.png"
    echo "  $1.png"
}

# walk_wait_log PATTERN SECONDS: waits until the game's log has a new line matching PATTERN.
walk_wait_log() {
    local seen
    seen=${WALK_SEEN[$1]:-0}
    for _ in $(seq 0 $(($2 * 10))); do
        local count
        count=$(grep -c -- "$1" "$WALK_LOG" 2>/dev/null || true)
        if [ "${count:-0}" -gt "$seen" ]; then
            WALK_SEEN[$1]=$count
            return 0
        fi
        sleep 0.1
    done
    return 1
}
