#!/usr/bin/env bash
# One seed, one game with every C++ library: builds the headless game with clang-14 and libc++ (the
# phone's and the browser's library) beside the normal build, as a phone builds it (libcurl linked, no
# fontconfig), replays every recorded game with it against the recordings, and checks that both programs'
# `--simulate 100` reports are the same byte for byte (less the time they took). Builds only the program.
# Usage: tools/libcxx-check.sh [NORMAL_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
normal=${1:-build/default/lumatile}
build=build/libcxx
[ -x "$normal" ] || { echo "libcxx-check: no normal build at $normal (run tools/test.sh first)"; exit 2; }

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
    -DLUMATILE_TESTS=OFF -DLUMATILE_BENCH=OFF -DLUMATILE_FMT_HEADER_ONLY=ON \
    -DLUMATILE_CURL_LINKED=ON -DLUMATILE_FONTCONFIG=OFF >/dev/null
cmake --build "$build" --target lumatile streaming_assets
libcxx=$build/lumatile
# The program must really stand on libc++, or the check proves nothing.
linked=$(ldd "$libcxx")
grep -q 'libc++\.so' <<<"$linked" || { echo "libcxx-check: $libcxx is not linked with libc++"; exit 1; }
grep -q 'libcurl' <<<"$linked" || { echo "libcxx-check: $libcxx is not linked with libcurl"; exit 1; }
! grep -q 'libfontconfig' <<<"$linked" || { echo "libcxx-check: $libcxx uses fontconfig"; exit 1; }

status=0
for script in tests/data/recorded/*.txt; do
    case $script in *.setup.txt) continue ;; esac
    if tests/play_recorded_game.sh "$libcxx" "${script%.txt}"; then
        echo "libc++ replays ${script%.txt} as recorded"
    else
        status=1
    fi
done

# Each run in a data folder of its own: one game at a time may use a folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
untimed() {
    "$1" --simulate 100 --seed 1 --data-dir "$work/$2" | sed -E 's/ in [0-9.]+ s, [0-9.]+ games per second//'
}
untimed "$normal" normal >"$work/normal.txt"
untimed "$libcxx" libcxx >"$work/libcxx.txt"
if [ -s "$work/normal.txt" ] && cmp "$work/normal.txt" "$work/libcxx.txt"; then
    echo "--simulate 100: the same report with libstdc++ and libc++"
else
    diff "$work/normal.txt" "$work/libcxx.txt" || true
    status=1
fi
exit $status
