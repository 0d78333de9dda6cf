# A private X server for the window tools. Sourced, not run.

# xvfb_start SCREEN LOG: starts Xvfb with a screen of SCREEN (WxHxDEPTH) on a display it picks itself
# among the free ones, so tools run side by side never share a server (a window of another run would
# take the focus and send the game to the background). Sets DISPLAY and XVFB_PID; fails when the server
# does not start.
xvfb_start() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >"$2" 2>&1 &
    XVFB_PID=$!
    read -r number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}
