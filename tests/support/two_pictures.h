// One scene drawn twice a frame: into a picture that keeps its pixels and repaints only what changed, as the
// headless back end does, and into one drawn whole with every copy left to SDL. After every frame the two
// must be the same.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/software_picture.h"

class TwoPictures {
  public:
    explicit TwoPictures(engine::Vec2 size) : size_(size), kept_(size, true), whole_(size, false, false) {}

    // Draws the frame into both; answers the number of pixels in which they differ.
    int64_t Draw(engine::Scene& scene) {
        kept_.Draw(scene, size_);
        whole_.Draw(scene, size_);
        int64_t differing = 0;
        for (int y = 0; y < kept_.surface->h; ++y) {
            const auto* a = Row(kept_.surface, y);
            const auto* b = Row(whole_.surface, y);
            if (std::memcmp(a, b, static_cast<size_t>(kept_.surface->w) * 4) == 0)
                continue;
            for (int x = 0; x < kept_.surface->w; ++x)
                differing += a[x] != b[x];
        }
        return differing;
    }
    // The pixels the kept picture painted in its last frame.
    int64_t repainted() const { return kept_.scene->pixelsRepainted(); }
    // Both pictures as PNGs: <stem>.kept.png and <stem>.whole.png.
    void Save(const std::string& stem) const {
        IMG_SavePNG(kept_.surface, (stem + ".kept.png").c_str());
        IMG_SavePNG(whole_.surface, (stem + ".whole.png").c_str());
    }

  private:
    static const Uint32* Row(const SDL_Surface* s, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                               static_cast<ptrdiff_t>(y) * s->pitch);
    }

    engine::Vec2 size_;
    SoftwarePicture kept_;
    SoftwarePicture whole_;
};
