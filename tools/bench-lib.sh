# Helpers of tools/bench-headless.sh and tools/bench-window.sh. Sourced, not run.

# bench_args DEFAULT ARGS...: `rounds` is the first of ARGS (else DEFAULT), `games` the absolute paths of the
# game binaries after it (else the default build's).
bench_args() {
    rounds=${2:-$1}
    shift $(($# > 1 ? 2 : 1))
    games=()
    local binary
    for binary in "${@:-build/default/lumatile}"; do games+=("$(realpath "$binary")"); done
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
