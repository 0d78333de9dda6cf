// A frame in memory drawn by SDL's software renderer through a SceneRenderer, as the headless back end
// draws; it keeps its pixels from one frame to the next or is drawn whole each time. Modulated copies are
// blended straight into it, as the back end does, or (`straight` false) all left to SDL.
#pragma once

#include <optional>

#include "engine/sdl/scene_renderer.h"
#include "support/software_canvas.h"

struct SoftwarePicture : SoftwareCanvas {
    SoftwarePicture(engine::Vec2 size, bool keepsPixels, bool straight = true)
        : SoftwareCanvas(static_cast<int>(size.x), static_cast<int>(size.y)) {
        scene.emplace(renderer, keepsPixels);
        if (straight)
            scene->DrawInto(surface);
    }
    // The scene's renderer goes before the canvas it draws into.
    ~SoftwarePicture() { scene.reset(); }

    // Draws the frame and carries out every drawing call, so its pixels are there.
    void Draw(engine::Scene& frame, engine::Vec2 size) {
        scene->Draw(frame, size);
        SDL_RenderFlush(renderer);
    }

    std::optional<engine::SceneRenderer> scene;
};
