// Compares the colours of two PNG pictures pixel by pixel: how many pixels differ, by how much at most, and
// how many differ by more than the allowed rounding. Exit code 0 when none does, 1 when some do, 2 on bad
// input.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Surface* Load(const char* file) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) {
        std::fprintf(stderr, "screen_diff: %s: %s\n", file, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: screen_diff BEFORE.png AFTER.png [TOLERANCE]\n");
        return 2;
    }
    int tolerance = argc == 4 ? std::atoi(argv[3]) : 3;
    SDL_Surface* a = Load(argv[1]);
    SDL_Surface* b = Load(argv[2]);
    if (!a || !b)
        return 2;
    if (a->w != b->w || a->h != b->h) {
        std::printf("%s: size %dx%d against %dx%d\n", argv[2], a->w, a->h, b->w, b->h);
        return 1;
    }
    long differing = 0;
    long beyond = 0;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int most = 0;
            // Red, green and blue: the alpha of a frame is never shown.
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(pa[4 * x + c] - pb[4 * x + c]));
            differing += most > 0;
            beyond += most > tolerance;
            worst = std::max(worst, most);
        }
    }
    std::printf("%s: %ld pixels differ, at most by %d; %ld by more than %d\n", argv[2], differing, worst,
                beyond, tolerance);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return beyond > 0 ? 1 : 0;
}
