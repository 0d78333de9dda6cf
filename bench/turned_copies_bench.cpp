// The slot's spinner (a ring of dashes, 587 pixels wide at 1440x3120) drawn at a new whole degree each
// time, onto a screen of that size: turned by SDL's software renderer itself, and turned ahead by the
// turned copies and drawn plainly.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/sdl/asset_files.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/turned_copies.h"

namespace {

struct Spinner {
    Spinner()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1440, 3120, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sprites(renderer, engine::AssetFiles::OfThisBuild().Under("sprites"), budget,
                  SDL_PIXELFORMAT_ARGB8888) {
        texture = sprites.Sprite("spinner", 588, 588, {0.5f, 0.5f, 0.5f, 0.8f}).texture;
        SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
        SDL_RenderClear(renderer);
    }
    ~Spinner() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The next whole degree, never a quarter turn (the renderer turns those exactly, another way).
    double Next() {
        degree = degree % 89 + 1;
        return -degree;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::RasterBudget budget;
    engine::SpriteCache sprites;
    SDL_Texture* texture = nullptr;
    int degree = 0;
    const SDL_FRect dst{426.06f, 2032.86f, 587.88f, 587.88f};
    const SDL_FPoint pivot{293.94f, 293.94f};
};

void BM_SpinnerTurnedByTheRenderer(benchmark::State& state) {
    Spinner s;
    for (auto _ : state) {
        SDL_RenderCopyExF(s.renderer, s.texture, nullptr, &s.dst, s.Next(), &s.pivot, SDL_FLIP_NONE);
        SDL_RenderFlush(s.renderer);
    }
}
BENCHMARK(BM_SpinnerTurnedByTheRenderer)->Unit(benchmark::kMillisecond);

void BM_SpinnerTurnedAhead(benchmark::State& state) {
    Spinner s;
    engine::TurnedCopies copies(s.renderer);
    int64_t frame = 0;
    for (auto _ : state) {
        engine::TurnedCopies::Copy copy =
            copies.Get(s.texture, {0, 0, 588, 588}, s.dst, s.Next(), s.pivot, frame++);
        for (const engine::TurnedCopies::Piece& piece : *copy.pieces) {
            SDL_Rect place = copy.Place(piece);
            SDL_RenderCopy(s.renderer, piece.texture, nullptr, &place);
        }
        SDL_RenderFlush(s.renderer);
    }
}
BENCHMARK(BM_SpinnerTurnedAhead)->Unit(benchmark::kMillisecond);

// The first turn: the picture read back from its texture, scaled to the size drawn, then turned.
void BM_SpinnerFirstTurn(benchmark::State& state) {
    Spinner s;
    for (auto _ : state) {
        engine::TurnedCopies copies(s.renderer);
        benchmark::DoNotOptimize(copies.Get(s.texture, {0, 0, 588, 588}, s.dst, s.Next(), s.pivot, 0));
    }
}
BENCHMARK(BM_SpinnerFirstTurn)->Unit(benchmark::kMillisecond);

}  // namespace
