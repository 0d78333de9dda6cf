#!/usr/bin/env bash
# Plays a random game headless on a slow disk and says how long the game's syncs held up its main thread:
# tools/slow-disk.sh [MS] [BINARY]. The slow disk is an LD_PRELOAD stand-in (tools/slow-disk/slow_fsync.cpp)
# in which every fsync and fdatasync first waits MS milliseconds (default 30), as slow phone storage can.
set -euo pipefail
cd "$(dirname "$0")/.."
ms=${1:-30}
binary=${2:-build/default/lumatile}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -Werror -shared -fPIC -o "$work/slow_fsync.so" tools/slow-disk/slow_fsync.cpp -ldl
tools/random-game.sh hexagon 40 > "$work/game.txt"
LD_PRELOAD="$work/slow_fsync.so" SLOW_DISK_MS="$ms" "$binary" --headless --seed 3 --data-dir "$work/data" \
    --script "$work/game.txt" --bench-frames 100000 2>&1 | grep -E "^(frames|wall|slow disk)"
