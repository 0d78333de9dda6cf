#!/usr/bin/env bash
# The random player over many seeds, several at once: each seed plays the whole program headless with
# random input and checks that it never sticks or breaks (tests/monkey). A failing seed prints what broke
# and the command that replays it with the real program; its script and data folder stay in the output
# folder.
# Usage: tools/monkey.sh MINUTES              seeds from a random first one until the minutes are over
#        tools/monkey.sh --runs N [--steps S] [--first SEED] [--jobs J] [--binary FILE] [--out DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
minutes="" runs="" steps=400 first="" jobs=$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))
binary=build/default/tests/lumatile_monkey out=""
while (($#)); do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --steps) steps=$2; shift 2 ;;
        --first) first=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        *) minutes=$1; shift ;;
    esac
done
if [ -z "$minutes" ] && [ -z "$runs" ]; then
    echo "usage: tools/monkey.sh MINUTES | --runs N [--steps S] [--first SEED] [--jobs J]"; exit 2
fi
[ -x "$binary" ] || { echo "$binary: not built (cmake --build --preset default)"; exit 2; }
first=${first:-$(( $(date +%s) % 100000 * 100 ))}
made_out=""
[ -n "$out" ] || { out=$(mktemp -d); made_out=1; }
mkdir -p "$out"
log="$out/runs.log"
: >"$log"
one() {
    local seed=$1 status
    { "$binary" "$seed" "$steps" "$out" >"$out/seed-$seed.out" 2>"$out/seed-$seed.err"; } 2>/dev/null
    status=$?
    # A signal, or a sanitizer's report (an exit without the run's own verdict), is a crash.
    if ((status != 0)) && ! grep -q FAILED "$out/seed-$seed.out"; then
        echo "seed $seed CRASHED (status $status): the steps up to it are in $out/monkey-$seed/script.txt," \
            "its error output in $out/monkey-$seed/stderr.txt" >>"$out/seed-$seed.out"
        mv "$out/seed-$seed.err" "$out/monkey-$seed/stderr.txt"
    fi
    cat "$out/seed-$seed.out" >>"$log"
    rm -f "$out/seed-$seed.out" "$out/seed-$seed.err"
}
end=$(( $(date +%s) + ${minutes:-0} * 60 ))
seed=$first
count=0
while :; do
    if [ -n "$runs" ]; then ((count < runs)) || break; else (($(date +%s) < end)) || break; fi
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    one "$seed" &
    seed=$((seed + 1))
    count=$((count + 1))
done
wait
failed=$(grep -c "FAILED\|CRASHED" "$log")
echo "$count runs of $steps steps from seed $first: $failed failed"
echo "screens seen (runs): $(sed -n 's/.*screens: //p' "$log" | tr ' ' '\n' | sort | uniq -c | sort -rn |
    awk '{printf "%s %s, ", $2, $1}')"
grep -A1 "FAILED\|CRASHED" "$log"
if ((failed == 0)); then
    [ -z "$made_out" ] || rm -rf "$out"
    exit 0
fi
echo "scripts and data folders: $out"
exit 1
