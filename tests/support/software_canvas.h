// A picture in memory and SDL's software renderer drawing into it, made and freed together.
#pragma once

#include <SDL.h>

struct SoftwareCanvas {
    SoftwareCanvas(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareCanvas() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};
