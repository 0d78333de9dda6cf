#!/usr/bin/env bash
# Measures the game in a real window against the smallest SDL2 program and two other SDL2 programs,
# interleaved in one loop, under a private Xvfb server with software OpenGL (as on any machine without a
# GPU):
#   - first presented frame: milliseconds from exec to the return of the first SDL_RenderPresent,
#     SDL_UpdateWindowSurfaceRects or SDL_GL_SwapWindow, taken by a preloaded shim (RUNS runs each, default 10); the game also on a
#     fresh data folder ("-fresh"), where it makes its settings file;
#   - idle CPU: utime + stime of the whole process (all threads) from /proc/PID/stat over 10 s, in % of
#     one core, after 4 s of start-up: the game on its menu and on a still board, the others as they run;
#   - resident memory: VmRSS from /proc/PID/status at the end of that window;
#   - CPU per frame during play: a scripted game of 15 moves played in the window and headless (drawing
#     every frame, as --bench-frames does): the process's CPU after its first present over its frames
#     (in the window one frame per emptied event queue, headless one per present); the floor plays as many
#     window frames that each paint and send a small square, what a frame in a window costs any program.
# The floor is the smallest SDL2 program with SDL's software renderer, built here from a few lines of C:
# a window of the game's size, its renderer, one present, then it waits for events. The others are SDL's
# sprite demo testsprite2 (libsdl2-tests) and the puzzle game blockattack; both are installed with
# apt-get when missing. Without a graphics device the game draws with SDL's software renderer;
# "lumatile-opengl" is the game made to use OpenGL (SDL_RENDER_DRIVER=opengl) like the others.
# Prints min / median / max of each figure, then the game's medians against the floor's and against its
# own headless run, and the floor's window frame against the game's headless frame.
# Several game binaries are measured in the same loop, one after the other in each round, and named
# lumatile-1, lumatile-2... in that order.
# Usage: tools/bench-window.sh [RUNS [LUMATILE_BINARY...]]   (not part of the tests: it takes minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/bench-lib.sh
source tools/xvfb-lib.sh
bench_args 10 "$@"
game=${games[0]}
sprite_demo=/usr/libexec/installed-tests/SDL2/testsprite2
peer=/usr/games/blockattack
for binary in "${games[@]}"; do
    [ -x "$binary" ] || { echo "build the game first: cmake --build --preset default" >&2; exit 1; }
done
# label K: the name of the K-th game in the figures.
label() { if [ ${#games[@]} -eq 1 ]; then echo lumatile; else echo "lumatile-$(($1 + 1))"; fi; }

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
# It also counts frames and the process's CPU after the first present, written at exit to BENCH_PLAY:
# frames as emptied event queues (BENCH_FRAMES=events) or as presents.
cat >"$work/first_present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
static int reported;
static long long presents, emptied;
static double cpu_at_first;
static double process_cpu(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}
__attribute__((destructor)) static void play_report(void) {
    const char* out = getenv("BENCH_PLAY");
    const char* counted = getenv("BENCH_FRAMES");
    long long frames = counted && strcmp(counted, "events") == 0 ? emptied : presents;
    FILE* f = out && frames > 0 ? fopen(out, "w") : NULL;
    if (f) {
        fprintf(f, "%lld %.6f\n", frames, process_cpu() - cpu_at_first);
        fclose(f);
    }
}
int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    if (!real)
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    int got = real(event);
    if (!got && reported)
        ++emptied;
    return got;
}
static void report(void) {
    ++presents;
    if (reported++)
        return;
    cpu_at_first = process_cpu();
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
/* The game's window sends only what a frame repainted to the display. */
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real)
        real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    report();
    return result;
}
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    report();
}
EOF
# The floor: what any SDL2 program with the software renderer pays for a window and one picture. Given a
# number of frames it plays them as the game's window does instead: each empties the event queue, paints a
# small square that moves, sends only that square to the display and waits out the rest of its 1/60 s.
cat >"$work/floor.c" <<'EOF'
#include <SDL.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    long frames = argc > 1 ? atol(argv[1]) : 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); /* the window's own pixels, as the game's */
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    if (frames == 0) {
        while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        }
    }
    for (long frame = 0; frame < frames; ++frame) {
        Uint64 start = SDL_GetTicks64();
        while (SDL_PollEvent(&event)) {
        }
        SDL_Rect square = {(int)(frame * 4 % 656), 608, 64, 64};
        SDL_SetRenderDrawColor(renderer, (Uint8)frame, 128, 64, 255);
        SDL_RenderFillRect(renderer, &square);
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, &square, 1);
        Uint64 spent = SDL_GetTicks64() - start;
        if (spent < 16)
            SDL_WaitEventTimeout(NULL, (int)(16 - spent));
    }
    SDL_Quit();
    return 0;
}
EOF
cc -O2 -o "$work/launch" "$work/launch.c"
cc -O2 -shared -fPIC -o "$work/first_present.so" "$work/first_present.c" -ldl
# shellcheck disable=SC2046
cc -O2 -o "$work/floor" "$work/floor.c" $(pkg-config --cflags --libs sdl2)
floor=$work/floor

xvfb_start 1280x1440x24 /dev/null || { echo "bench-window: Xvfb did not start" >&2; exit 1; }
xvfb_pid=$XVFB_PID
display=$DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"

# The game's window is the floor's size.
size=(--size 720x1280)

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

# play NAME COUNTED PROGRAM ARGS...: the scripted game; records CPU per frame after the first present,
# in ms.
tools/random-game.sh hexagon 15 3 | grep -v '^dump' >"$work/play.txt"
play() {
    local name=$1 counted=$2 program=$3
    shift 3
    fresh_data
    rm -f "$work/play"
    # A game that did not play its script to the end (it went to the background and stood still) played
    # other frames than the rest: it is not counted, and the reason is shown.
    if ! BENCH_PLAY=$work/play BENCH_FRAMES=$counted LD_PRELOAD=$work/first_present.so SDL_AUDIODRIVER=dummy \
        "$program" --seed 3 --data-dir "$work/data" --script "$work/play.txt" "$@" >/dev/null 2>"$work/play-err"; then
        echo "$name: not counted: $(grep -m 1 '^lumatile:' "$work/play-err" || echo "exit status not 0")" >&2
        return
    fi
    if [ -s "$work/play" ]; then
        awk '{printf "%.3f\n", $2 * 1000 / $1}' "$work/play" >>"$work/play-$name"
        [ "$counted" = presents ] || awk '{print $1}' "$work/play" >>"$work/frames-window"
    fi
}

# play_floor: the floor's frames, as many as the last game played in the window, counted as the game's.
play_floor() {
    local frames
    frames=$(tail -n 1 "$work/frames-window" 2>/dev/null || echo 1000)
    rm -f "$work/play"
    BENCH_PLAY=$work/play BENCH_FRAMES=events LD_PRELOAD=$work/first_present.so "$floor" "$frames" >/dev/null 2>&1 || true
    if [ -s "$work/play" ]; then awk '{printf "%.3f\n", $2 * 1000 / $1}' "$work/play" >>"$work/play-floor"; fi
}

echo "under $(uptime | sed 's/.*load/load/'), $rounds interleaved runs on display $display"
for ((i = 1; i <= rounds; i++)); do
    for k in "${!games[@]}"; do
        fresh_data
        first_frame "$(label "$k")" "${games[$k]}" --data-dir "$work/data" "${size[@]}"
        rm -rf "$work/fresh"
        first_frame "$(label "$k")-fresh" "${games[$k]}" --data-dir "$work/fresh" "${size[@]}"
    done
    first_frame floor "$floor"
    first_frame lumatile-opengl /usr/bin/env SDL_RENDER_DRIVER=opengl "$game" --data-dir "$work/data" "${size[@]}"
    first_frame testsprite2 "$sprite_demo"
    first_frame blockattack "$peer"
done
for ((i = 1; i <= 3; i++)); do
    for k in "${!games[@]}"; do
        fresh_data
        idle "$(label "$k")-menu" "${games[$k]}" --data-dir "$work/data" "${size[@]}"
        idle "$(label "$k")-board" "${games[$k]}" --data-dir "$work/data" --mode hexagon "${size[@]}"
    done
    idle floor "$floor"
    idle lumatile-opengl-menu env SDL_RENDER_DRIVER=opengl "$game" --data-dir "$work/data" "${size[@]}"
    idle testsprite2 "$sprite_demo"
    idle blockattack "$peer"
    for k in "${!games[@]}"; do
        play "$(label "$k")-window" events "${games[$k]}" "${size[@]}"
        play "$(label "$k")-headless" presents "${games[$k]}" --headless "${size[@]}" --bench-frames 1000000
    done
    play_floor
done

stats() {  # min / median / max of a file of numbers [with this many decimals]
    sort -n "$1" | awk -v d="${2:-1}" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
        f = "%8." d "f %8." d "f %8." d "f  (%d runs)"; printf f, v[1], m, v[NR], NR}'
}
ratio() { awk -v a="$(median <"$1")" -v b="$(median <"$2")" 'BEGIN {printf "%.2fx (%s against %s)", a / b, a, b}'; }
printf '\n%-44s %8s %8s %8s\n' "" min median max
names=()
for k in "${!games[@]}"; do names+=("$(label "$k")"); done
fresh_names=()
for name in "${names[@]}"; do fresh_names+=("$name" "$name-fresh"); done
for name in "${fresh_names[@]}" floor lumatile-opengl testsprite2 blockattack; do
    [ -s "$work/first-$name" ] && printf '%-44s %s\n' "first presented frame, ms: $name" "$(stats "$work/first-$name")"
done
idle_names=()
for name in "${names[@]}"; do idle_names+=("$name-menu" "$name-board"); done
for name in "${idle_names[@]}" floor lumatile-opengl-menu testsprite2 blockattack; do
    printf '%-44s %s\n' "idle CPU, % of a core: $name" "$(stats "$work/cpu-$name")"
done
for name in "${idle_names[@]}" floor lumatile-opengl-menu testsprite2 blockattack; do
    printf '%-44s %s\n' "resident memory, MiB: $name" "$(stats "$work/rss-$name")"
done
for name in "${names[@]}"; do
    for run in window headless; do
        printf '%-44s %s\n' "CPU per frame during play, ms: $name-$run" "$(stats "$work/play-$name-$run" 3)"
    done
done
printf '%-44s %s\n' "CPU per frame during play, ms: floor" "$(stats "$work/play-floor" 3)"
for name in "${names[@]}"; do
    echo
    echo "$name: first present against the floor's:          $(ratio "$work/first-$name" "$work/first-floor")"
    echo "$name: resident memory on the menu against the floor's: $(ratio "$work/rss-$name-menu" "$work/rss-floor")"
    echo "$name: CPU per frame during play, window / headless:  $(ratio "$work/play-$name-window" "$work/play-$name-headless")"
    echo "$name: the floor's window frame against its headless frame: $(ratio "$work/play-floor" "$work/play-$name-headless")"
done
