#!/usr/bin/env bash
# A randomized soak of the real program against an unlucky player's machine: kills at random moments, a
# full disk (a small tmpfs), a settings store locked by another process, and damaged saved games between
# runs. It fails on a crash or a hang, on a store write that held a frame over 50 ms, and on a good saved
# game that is lost. Not part of the tests: run it by hand.
#
#   tools/soak.sh [--minutes N] [--binary PATH] [--seed N]
#
# The full-disk runs need root (to mount the tmpfs); without it they are skipped and said so.
set -u

minutes=30
binary=build/default/lumatile
seed=$$
while [ $# -gt 0 ]; do
    case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [--minutes N] [--binary PATH] [--seed N]" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "soak: no program at $binary (build it first)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "soak: needs python3 (tools/setup.sh)" >&2; exit 2; }

RANDOM=$seed
work=$(mktemp -d /tmp/lumatile-soak-XXXXXX)
disk=$work/disk
mounted=0
locker=""
cleanup() {
    [ -n "$locker" ] && kill "$locker" 2>/dev/null
    [ "$mounted" = 1 ] && umount "$disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$(id -u)" = 0 ] && mkdir -p "$disk" && mount -t tmpfs -o size=192k tmpfs "$disk" 2>/dev/null; then
    mounted=1
else
    echo "soak: not root or no tmpfs: the full-disk runs are skipped"
fi

deadline=$(($(date +%s) + minutes * 60))
runs=0 kills=0 fulls=0 locks=0 damages=0 failures=0
run_ms=3000  # how long the last whole run of a kill round took
crashes=0 hangs=0 lost=0 slowest=0  # slowest: the longest store call a frame made, of those logged (over 20 ms)
declare -A kinds

# Counts a failure and keeps the data folder it happened in next to the work folder, for a look.
fail() {
    failures=$((failures + 1))
    echo "FAIL [run $runs, $1]: $2"
    if [ -n "${3:-}" ]; then
        cp -r "$3" "$work.failure-$runs" 2>/dev/null
        cp "$work/out.txt" "$work/log.txt" "$work/script.txt" "$work.failure-$runs/" 2>/dev/null
        echo "  kept in $work.failure-$runs"
    fi
}

# A random game: drags from the slot to random points over the board, now and then a turn or a tool.
make_script() {
    local board=$1 moves=$2
    echo "pref IsTutorial 1"
    echo "menu $board"
    echo "settle"
    echo "dump"
    for ((m = 0; m < moves; m++)); do
        if ((RANDOM % 4 == 0)); then echo "tap 0 -6"; echo "settle"; fi
        printf 'drag 0 -6 %d.%02d %d.%02d 0.1\n' $((RANDOM % 7 - 3)) $((RANDOM % 100)) $((RANDOM % 5 - 2)) $((RANDOM % 100))
        echo "settle"
        echo "dump"
    done
}

# 0 when the file is a complete, consistent saved game.
valid_game() {
    python3 - "$1" <<'EOF'
import json, sys
try:
    items = json.load(open(sys.argv[1]))["Items"]
    cells = items.get("HexGridDatas", items.get("GridDatas"))
    block = items.get("HexBlockData", items.get("BlockDatas"))
    ok = len(cells) == 63 and all(
        (c["GridStatus"], c["Number"]) == (0, -1) or (c["GridStatus"] == 1 and 1 <= c["Number"] <= 9)
        for c in cells) and 1 <= block["BlockTypeIndex"] <= 4
    sys.exit(0 if ok else 1)
except Exception:
    sys.exit(1)
EOF
}

# True when the run deleted the saved game itself (the game ended, or a new one began), by the line the
# game logs before it deletes: a kill between the line and the delete leaves the file, never the reverse.
deleted() {
    grep -qx "delete $1" "$work/log.txt"
}

damage() {
    local file=$1
    case $((RANDOM % 6)) in
    0) head -c $((RANDOM % 200)) "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    1) head -c 300 /dev/urandom >"$file" ;;
    2) sed -i 's/"Number":-1/"Number":1e10/' "$file" ;;
    3) sed -i 's/"GridStatus":0/"GridStatus":true/' "$file" ;;
    4) : >"$file" ;;
    5) sed -i 's/"BlockTypeIndex":[0-9]/"BlockTypeIndex":9/' "$file" ;;
    esac
}

# One run over `data` with a script; kills it after `killAfter` seconds of real time when that is not 0.
play() {
    local data=$1 board=$2 killAfter=$3
    local script=$work/script.txt out=$work/out.txt log=$work/log.txt
    make_script "$board" $((5 + RANDOM % 30)) >"$script"
    local status started
    started=$(date +%s%N)
    if [ "$killAfter" != 0 ]; then
        timeout -s KILL "$killAfter" "$binary" --verbose --headless --size 90x160 --seed $RANDOM --data-dir "$data" \
            --script "$script" >"$out" 2>"$log"
        status=$?
        if [ $status = 137 ]; then
            kills=$((kills + 1))
            status=0
        else
            run_ms=$((($(date +%s%N) - started) / 1000000))
        fi
    else
        timeout 120 "$binary" --verbose --headless --size 90x160 --seed $RANDOM --data-dir "$data" \
            --script "$script" >"$out" 2>"$log"
        status=$?
    fi
    # A script's drag may miss the board; status 1 with a script error is a script's fault, not a crash.
    if [ $status = 1 ] && grep -q "^lumatile: .*script.txt: line" "$log"; then status=0; fi
    if [ $status != 0 ]; then
        if [ $status = 124 ]; then hangs=$((hangs + 1)); else crashes=$((crashes + 1)); fi
        fail "$board, $what" "exit status $status (124: hung)" "$data"
    fi
    local longest
    grep "a write took [0-9]* ms" "$log" | sed "s/^/run $runs, $board, $what: /" >>"$work/slow.txt"
    longest=$(grep -o "a write took [0-9]* ms" "$log" | awk 'BEGIN { m = 0 } $4 > m { m = $4 } END { print m }')
    [ "$longest" -gt "$slowest" ] && slowest=$longest
    if [ "$longest" -gt 50 ]; then
        fail "$board, $what" "a store write held a frame for $longest ms"
    fi
}

data_home=$work/home
mkdir -p "$data_home"
while [ "$(date +%s)" -lt "$deadline" ]; do
    runs=$((runs + 1))
    if ((RANDOM % 2)); then board=hexagon file=HexGameData.json; else board=square file=RectGameData.json; fi
    kind=$((RANDOM % 4))
    [ $kind = 1 ] && [ $mounted = 0 ] && kind=0
    what=$(echo kill full-disk locked-store damaged-file | cut -d' ' -f$((kind + 1)))
    case $kind in
    0) # a kill at a random moment over the same data folder, run after run
        before=""
        [ -f "$data_home/$file" ] && valid_game "$data_home/$file" && before=good
        # At a random moment of the time a whole run last took, so most kills come while the game plays
        # however fast the machine is; at 10 ms at least, since timeout takes 0 for no time limit at all.
        killMs=$((10 + RANDOM % (run_ms > 10 ? run_ms : 10)))
        play "$data_home" "$board" "$(printf '%d.%03d' $((killMs / 1000)) $((killMs % 1000)))"
        if [ -n "$before" ] && ! deleted "$file" && ! valid_game "$data_home/$file"; then
            lost=$((lost + 1))
            fail "$board, $what" "a good saved game was lost after a kill" "$data_home"
        fi
        kinds[kill]=$((${kinds[kill]:-0} + 1))
        ;;
    1) # a full disk: the data folder on a tmpfs filled to the last byte
        rm -rf "${disk:?}"/*
        mkdir -p "$disk/data"
        cp "$data_home"/*.json "$data_home/settings.db" "$disk/data/" 2>/dev/null
        head -c 10M /dev/zero >"$disk/filler" 2>/dev/null
        before=""
        [ -f "$disk/data/$file" ] && valid_game "$disk/data/$file" && cp "$disk/data/$file" "$work/before.json" &&
            before=good
        play "$disk/data" "$board" 0
        if [ -n "$before" ] && ! deleted "$file" && ! cmp -s "$disk/data/$file" "$work/before.json" &&
            ! valid_game "$disk/data/$file"; then
            lost=$((lost + 1))
            fail "$board, $what" "a good saved game was lost on a full disk" "$disk/data"
        fi
        fulls=$((fulls + 1))
        kinds[full]=$((${kinds[full]:-0} + 1))
        ;;
    2) # the settings store held locked by another process for the whole run
        [ -f "$data_home/settings.db" ] || "$binary" --headless --frames 1 --data-dir "$data_home" >/dev/null 2>&1
        rm -f "$work/locked"
        python3 -c 'import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(300)' "$data_home/settings.db" "$work/locked" &
        locker=$!
        while [ ! -e "$work/locked" ] && kill -0 "$locker" 2>/dev/null; do sleep 0.05; done
        play "$data_home" "$board" 0
        kill "$locker" 2>/dev/null
        wait "$locker" 2>/dev/null
        locker=""
        locks=$((locks + 1))
        kinds[lock]=$((${kinds[lock]:-0} + 1))
        ;;
    3) # a damaged saved game between runs: kept aside, and a new game plays
        if [ -f "$data_home/$file" ]; then
            damage "$data_home/$file"
            cp "$data_home/$file" "$work/damaged.json"
            if ! valid_game "$work/damaged.json"; then
                play "$data_home" "$board" 0
                if ! cmp -s "$data_home/$file.corrupt" "$work/damaged.json"; then
                    fail "$board, $what" "the damaged file was not kept as $file.corrupt" "$data_home"
                fi
                damages=$((damages + 1))
            fi
        else
            play "$data_home" "$board" 0
        fi
        kinds[damage]=$((${kinds[damage]:-0} + 1))
        ;;
    esac
    if ((runs % 25 == 0)); then
        echo "soak: $runs runs, $kills kills, $fulls on a full disk, $locks under a lock, $damages damaged," \
            "$failures failures, $(((deadline - $(date +%s)) / 60)) min left"
    fi
done
echo "soak: done after $minutes min: $runs runs, $kills killed, $fulls on a full disk, $locks under a locked" \
    "store, $damages with a damaged saved game; $failures failures: $crashes crashed, $hangs hung," \
    "$lost good saved games lost; slowest store call on a frame: ${slowest} ms (0: none over 20 ms)"
if [ -s "$work/slow.txt" ]; then
    echo "soak: $(wc -l <"$work/slow.txt") store calls on a frame took over 20 ms; the slowest:"
    sed -E 's/.*took ([0-9]+) ms.*/\1 &/' "$work/slow.txt" | sort -n -r | cut -d' ' -f2- | head -5
fi
[ $failures = 0 ]
