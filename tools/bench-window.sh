#!/usr/bin/env bash
# Measures the game in a real window against two other SDL2 programs, interleaved in one loop, under a
# private Xvfb server with software OpenGL (as on any machine without a GPU):
#   - first presented frame: milliseconds from exec to the return of the first SDL_RenderPresent or
#     SDL_GL_SwapWindow, taken by a preloaded shim (RUNS runs each, default 10);
#   - idle CPU: utime + stime of the whole process (all threads) from /proc/PID/stat over 10 s, in % of
#     one core, after 4 s of start-up: the game on its menu and on a still board, the others as they run;
#   - resident memory: VmRSS from /proc/PID/status at the end of that window.
# The others are SDL's sprite demo testsprite2 (libsdl2-tests) and the puzzle game blockattack; both are
# installed with apt-get when missing. Without a graphics device the game draws with SDL's software
# renderer; "lumatile-opengl" is the game made to use OpenGL (SDL_RENDER_DRIVER=opengl) like the others.
# Prints min / median / max of each figure.
# Usage: tools/bench-window.sh [RUNS]   (not part of the tests: it takes a few minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
game=$PWD/build/default/lumatile
sprite_demo=/usr/libexec/installed-tests/SDL2/testsprite2
peer=/usr/games/blockattack
[ -x "$game" ] || { echo "build the game first: cmake --build --preset default" >&2; exit 1; }

missing=()
[ -x "$sprite_demo" ] || missing+=(libsdl2-tests)
[ -x "$peer" ] || missing+=(blockattack)
command -v Xvfb >/dev/null || missing+=(xvfb)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The launcher notes the monotonic clock just before exec; the shim reports the first present against it.
cat >"$work/launch.c" <<'EOF'
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
int main(int argc, char** argv) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char ns[32];
    snprintf(ns, sizeof ns, "%lld", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    setenv("BENCH_EXEC_NS", ns, 1);
    execv(argv[1], argv + 1);
    perror("exec");
    return 127;
}
EOF
cat >"$work/first_present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static int reported;
static void report(void) {
    if (reported++)
        return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const char* start = getenv("BENCH_EXEC_NS");
    const char* out = getenv("BENCH_OUT");
    if (!start || !out)
        return;
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    FILE* f = fopen(out, "w");
    if (f) {
        fprintf(f, "%.1f\n", (double)(now - atoll(start)) / 1e6);
        fclose(f);
    }
}
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    report();
}
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    report();
}
EOF
cc -O2 -o "$work/launch" "$work/launch.c"
cc -O2 -shared -fPIC -o "$work/first_present.so" "$work/first_present.c" -ldl

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"

# A fresh data folder that skips the tutorial, so the board is still once it is dealt.
fresh_data() {
    rm -rf "$work/data"
    printf 'pref IsTutorial 1\nquit\n' >"$work/prep.txt"
    "$game" --headless --data-dir "$work/data" --script "$work/prep.txt" >/dev/null 2>&1
}

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# first_frame NAME PROGRAM ARGS...: one start; records the first present, then stops the program.
first_frame() {
    local name=$1
    shift
    rm -f "$work/present"
    BENCH_OUT=$work/present LD_PRELOAD=$work/first_present.so "$work/launch" "$@" >/dev/null 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/present" ] && break
        sleep 0.05
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    if [ -s "$work/present" ]; then cat "$work/present" >>"$work/first-$name"; fi
}

# idle NAME PROGRAM ARGS...: CPU over 10 s after 4 s, then the resident memory.
idle() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    program_pid=$!
    sleep 4
    local before after
    before=$(cpu_ticks "$program_pid")
    sleep 10
    after=$(cpu_ticks "$program_pid")
    echo "$(((after - before) * 1000 / ticks / 10))" | awk '{printf "%.1f\n", $1 / 10}' >>"$work/cpu-$name"
    awk '/VmRSS/ {printf "%.1f\n", $2 / 1024}' "/proc/$program_pid/status" >>"$work/rss-$name"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

echo "under $(uptime | sed 's/.*load/load/'), $runs interleaved runs on display $display"
for ((i = 1; i <= runs; i++)); do
    fresh_data
    first_frame lumatile "$game" --data-dir "$work/data"
    first_frame lumatile-opengl /usr/bin/env SDL_RENDER_DRIVER=opengl "$game" --data-dir "$work/data"
    first_frame testsprite2 "$sprite_demo"
    first_frame blockattack "$peer"
done
for ((i = 1; i <= 3; i++)); do
    fresh_data
    idle lumatile-menu "$game" --data-dir "$work/data"
    idle lumatile-board "$game" --data-dir "$work/data" --mode hexagon
    idle lumatile-opengl-menu env SDL_RENDER_DRIVER=opengl "$game" --data-dir "$work/data"
    idle testsprite2 "$sprite_demo"
    idle blockattack "$peer"
done

stats() {  # min / median / max of a file of numbers
    sort -n "$1" | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
        printf "%8.1f %8.1f %8.1f  (%d runs)", v[1], m, v[NR], NR}'
}
printf '\n%-42s %8s %8s %8s\n' "" min median max
for name in lumatile lumatile-opengl testsprite2 blockattack; do
    [ -s "$work/first-$name" ] && printf '%-42s %s\n' "first presented frame, ms: $name" "$(stats "$work/first-$name")"
done
for name in lumatile-menu lumatile-board lumatile-opengl-menu testsprite2 blockattack; do
    printf '%-42s %s\n' "idle CPU, % of a core: $name" "$(stats "$work/cpu-$name")"
done
for name in lumatile-menu lumatile-board lumatile-opengl-menu testsprite2 blockattack; do
    printf '%-42s %s\n' "resident memory, MiB: $name" "$(stats "$work/rss-$name")"
done
