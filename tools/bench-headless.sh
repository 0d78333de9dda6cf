#!/usr/bin/env bash
# Measures headless frames at the screen sizes of phones, for one or more game binaries interleaved in
# each round (the machine's speed drifts from run to run):
#   - the game of 60 random hexagon moves (tools/random-game.sh hexagon 60 1, seed 3), every frame drawn;
#   - the still hexagon board (--mode hexagon, 600 frames, the tutorial skipped);
#   - the continue offer opening at the end of the recorded game tests/data/recorded/hexagon_to_the_end.txt,
#     a second of it (a dialog that grows in, every frame drawn).
# For each binary, size and case it prints the median over the rounds of --bench-frames' p50 and p99 CPU
# per frame, the whole-screen repaints of the last round, and the game's peak resident memory.
# Usage: tools/bench-headless.sh [ROUNDS [LUMATILE_BINARY...]]   (not part of the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/bench-lib.sh
bench_args 5 "$@"
sizes=(720x1280 1080x2340 1440x3120)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools/random-game.sh hexagon 60 1 >"$work/game.txt"
printf 'pref IsTutorial 1\nquit\n' >"$work/prep.txt"
{ grep -v '^dump' tests/data/recorded/hexagon_to_the_end.txt; echo "wait 1"; } >"$work/offer.txt"
printf 'pref IsTutorial 1\npref RateCount 4\nquit\n' >"$work/offer-prep.txt"

# run K SIZE CASE: one run of the K-th binary; appends "p50 p99 repaints peak-KiB" to its figures.
run() {
    local k=$1 size=$2 case=$3 game=${games[$1]}
    rm -rf "$work/data"
    local args=(--seed 3 --script "$work/game.txt" --bench-frames 100000)
    case $case in
    board)
        "$game" --headless --data-dir "$work/data" --script "$work/prep.txt" >/dev/null 2>&1
        args=(--mode hexagon --bench-frames 600) ;;
    offer)
        "$game" --headless --data-dir "$work/data" --script "$work/offer-prep.txt" >/dev/null 2>&1
        args=(--seed 31 --script "$work/offer.txt" --bench-frames 1000000) ;;
    esac
    /usr/bin/time -f "peak %M" -o "$work/time" "$game" --data-dir "$work/data" --size "$size" "${args[@]}" \
        >"$work/out" 2>/dev/null
    # A binary older than the count of whole-screen repaints prints none: "-".
    awk -v peak="$(awk '/peak/ {print $2}' "$work/time")" '/^frames/ {
        whole = "-"
        for (i = 1; i <= NF; ++i) {
            if ($i == "p50") p50 = $(i + 1)
            if ($i == "p99") p99 = $(i + 1)
            if ($i == "whole-screen") whole = $(i - 1)
        }
        print p50, p99, whole, peak
    }' "$work/out" >>"$work/$k-$size-$case"
}

echo "under $(uptime | sed 's/.*load/load/'), $rounds rounds"
for ((r = 1; r <= rounds; r++)); do
    for size in "${sizes[@]}"; do
        for case in game board offer; do
            for k in "${!games[@]}"; do run "$k" "$size" "$case"; done
        done
    done
done

printf '\n%-10s %-6s %-4s %9s %9s %14s %9s  %s\n' size case bin "p50 ms" "p99 ms" "whole repaints" "peak MiB" \
    "p99 of each round"
for size in "${sizes[@]}"; do
    for case in game board offer; do
        for k in "${!games[@]}"; do
            f=$work/$k-$size-$case
            printf '%-10s %-6s %-4s %9s %9s %14s %9s  %s\n' "$size" "$case" "$((k + 1))" \
                "$(cut -d' ' -f1 "$f" | median)" "$(cut -d' ' -f2 "$f" | median)" "$(tail -1 "$f" | cut -d' ' -f3)" \
                "$(cut -d' ' -f4 "$f" | median | awk '{printf "%.1f", $1 / 1024}')" "$(cut -d' ' -f2 "$f" | paste -sd' ')"
        done
    done
done
for k in "${!games[@]}"; do echo "bin $((k + 1)): ${games[$k]}"; done
