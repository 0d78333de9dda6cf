#!/usr/bin/env bash
# Replays one recorded scripted game and compares its dumps and final saved games with the recording.
# usage: play_recorded_game.sh LUMATILE CASE [--update]
#   CASE.txt            the script; its first line is "# seed N"
#   CASE.setup.txt      optional: run first in the same data folder (settings the game reads at start-up)
#   CASE.HexGameData.json, CASE.RectGameData.json   optional: saved games put into the data folder
#   CASE.expected       stdout of the run, the exit code, then the saved games left in the data folder
set -u
binary=$1
case_path=$2
update=${3:-}
seed=$(head -n 1 "$case_path.txt" | sed -n 's/^# seed \([0-9]*\)$/\1/p')
if [ -z "$seed" ]; then
    echo "$case_path.txt: the first line must be '# seed N'"; exit 2
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for file in HexGameData.json RectGameData.json; do
    if [ -f "$case_path.$file" ]; then cp "$case_path.$file" "$data/$file"; fi
done
if [ -f "$case_path.setup.txt" ]; then
    "$binary" --headless --size 90x160 --data-dir "$data" --script "$case_path.setup.txt" >/dev/null 2>&1 ||
        { echo "$case_path.setup.txt failed"; exit 1; }
fi
actual="$data/actual"
"$binary" --headless --seed "$seed" --data-dir "$data" --script "$case_path.txt" >"$actual" 2>"$data/log"
echo "exit $?" >>"$actual"
for file in HexGameData.json RectGameData.json; do
    if [ -f "$data/$file" ]; then { echo "== $file"; cat "$data/$file"; echo; } >>"$actual"; fi
done
if [ "$update" = "--update" ]; then
    cp "$actual" "$case_path.expected"; exit 0
fi
if ! diff -u "$case_path.expected" "$actual" >"$data/diff"; then
    echo "$case_path: the run differs from the recording (last lines of the log, then the difference):"
    tail -n 5 "$data/log"
    head -c 20000 "$data/diff"
    exit 1
fi
