#!/usr/bin/env bash
# The command a run of the random player prints plays the same game in the real program: for a few seeds
# the program ends with the run's last state (its dump) and the run's saved games, or closes where the run
# saw the player close it.
# Usage: replays_check.sh MONKEY LUMATILE SEED...
set -euo pipefail
monkey=$(realpath "$1") lumatile=$(realpath "$2")
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for seed in "$@"; do
    said=$("$monkey" "$seed" 400 "$out" --keep)
    folder="$out/monkey-$seed"
    replay=$(sed -n 's/^replay: //p' <<<"$said")
    if [ -z "$replay" ]; then
        echo "seed $seed: no replay printed: $said"; failed=1; continue
    fi
    (cat "$folder/script.txt"; echo dump) >"$folder/check.txt"
    replay=${replay/ lumatile / $lumatile }
    replay=${replay/--script script.txt/--script check.txt}
    if ! last=$(eval "$replay" 2>"$folder/replay.err" | tail -n 1); then
        echo "seed $seed: the replay failed: $(tail -n 3 "$folder/replay.err")"; failed=1; continue
    fi
    if grep -q "closed the program" <<<"$said"; then
        # The program closed before the script's last line, as the run did.
        [ -z "$last" ] || { echo "seed $seed: the run closed the program, the replay did not"; failed=1; }
    elif ! python3 -c '
import json, sys
if not sys.argv[2]:
    sys.exit("the replay closed the program before its end")
ran, replayed = json.load(open(sys.argv[1])), json.loads(sys.argv[2])
differ = [key for key in ran if ran[key] != replayed.get(key)]
if differ:
    sys.exit("the dumps differ in " + ", ".join(differ))
' "$folder/dump.json" "$last"; then
        echo "seed $seed: the replay ends elsewhere than the run"; failed=1
    fi
    for file in HexGameData.json RectGameData.json; do
        [ -e "$folder/played/$file" ] || [ -e "$folder/replay/$file" ] || continue
        if ! cmp -s "$folder/played/$file" "$folder/replay/$file"; then
            echo "seed $seed: $file differs between the run and its replay"; failed=1
        fi
    done
done
exit "$failed"
