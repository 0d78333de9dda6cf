// A frame in memory drawn by SDL's software renderer through a SceneRenderer, as the headless back end
// draws; it keeps its pixels from one frame to the next or is drawn whole each time.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/sdl/scene_renderer.h"

struct SoftwarePicture {
    SoftwarePicture(engine::Vec2 size, bool keepsPixels)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        scene.emplace(renderer, keepsPixels);
    }
    ~SoftwarePicture() {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwarePicture(const SoftwarePicture&) = delete;
    SoftwarePicture& operator=(const SoftwarePicture&) = delete;

    // Draws the frame and carries out every drawing call, so its pixels are there.
    void Draw(engine::Scene& frame, engine::Vec2 size) {
        scene->Draw(frame, size);
        SDL_RenderFlush(renderer);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::optional<engine::SceneRenderer> scene;
};
