#!/usr/bin/env bash
# Writes a script (see the README's "Scripted runs") of MOVES random moves on BOARD to stdout: each move
# sometimes turns the piece, then drags it to a random line and lets the board settle. The same SEED
# gives the same script.
# Usage: tools/random-game.sh BOARD MOVES [SEED]
set -euo pipefail
board=${1:?usage: tools/random-game.sh hexagon|square MOVES [SEED]}
moves=${2:?usage: tools/random-game.sh hexagon|square MOVES [SEED]}
RANDOM=${3:-1}
echo "pref IsTutorial 1"
echo "menu $board"
echo "settle"
for ((i = 0; i < moves; i++)); do
    if ((RANDOM % 3 == 0)); then
        echo "tap 0 -6"
        echo "settle"
    fi
    # Lines are about 1.4 units apart; the drop lands on the line under the piece.
    echo "drag 0 -6 $(((RANDOM % 7) - 3)).$((RANDOM % 10)) 2"
    echo "settle"
done
echo "dump"
