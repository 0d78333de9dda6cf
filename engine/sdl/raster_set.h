// Textures of one picture rasterised at several pixel sizes, with a per-frame budget for new sizes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Frame bookkeeping shared by the caches of one renderer: the frame number and how many pictures were
// rasterised again at a new size this frame.
struct RasterBudget {
    int64_t frame = 0;
    int resizedThisFrame = 0;
    int standInsThisFrame = 0;  // pictures drawn at the nearest size meanwhile: the frame is not final
    // New sizes per frame of pictures that already have a texture: a growing dialog would otherwise
    // rasterise every element at every frame of its animation. The nearest size stands in meanwhile.
    static constexpr int kResizesPerFrame = 12;
};

// `texture` set to be alpha-blended and linearly filtered, as every raster is drawn; null stays null.
SDL_Texture* Blended(SDL_Texture* texture);
// A texture made from a surface, alpha-blended and linearly filtered; the surface stays as it is.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface);
// The same, freeing the surface.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

class RasterSet {
  public:
    RasterSet() = default;
    RasterSet(const RasterSet&) = delete;
    RasterSet& operator=(const RasterSet&) = delete;
    ~RasterSet() { Clear(); }

    struct Raster {
        int w = 0;
        int h = 0;
        uint64_t variant = 0;  // what else tells two rasters of one picture apart (text face, tint, ...)
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
        int64_t made = 0;
    };

    // The raster of exactly this size and variant, made from the surface (or the texture) `make()` returns
    // when missing; over the frame's budget the nearest existing size of the variant is answered instead.
    // Null when there is none and `make` fails.
    template <class Make>
    const Raster* Get(SDL_Renderer* renderer, int w, int h, uint64_t variant, RasterBudget& budget,
                      Make&& make) {
        Raster* nearest = Nearest(w, h, variant);
        bool exact = nearest && nearest->w == w && nearest->h == h;
        if (exact || (nearest && budget.resizedThisFrame >= RasterBudget::kResizesPerFrame)) {
            nearest->lastUsed = budget.frame;
            budget.standInsThisFrame += exact ? 0 : 1;
            return nearest;
        }
        if (nearest)
            ++budget.resizedThisFrame;
        SDL_Texture* texture = nullptr;
        if constexpr (std::is_same_v<decltype(make()), SDL_Texture*>)
            texture = make();
        else
            texture = TextureFromSurface(renderer, make());
        if (!texture)
            return nearest;
        return &Add({w, h, variant, texture, budget.frame, budget.frame});
    }
    // The raster of exactly this size and variant, if there is one.
    const Raster* Find(int w, int h, uint64_t variant) const;
    // At the end of `frame`: drops rasters unused for `maxAge` frames, and the steps of a size animation:
    // rasters drawn in no more than kStepFrames frames before this one drew the variant at another size.
    void Evict(int64_t frame, int64_t maxAge);
    // A size held for longer is one the picture rests at (a piece in the slot and lifted), drawn again.
    static constexpr int64_t kStepFrames = 2;
    // Bytes of the pixels of the rasters not drawn in `frame`.
    size_t StaleBytes(int64_t frame) const;
    // The frame the least recently drawn raster was last drawn in, if that was before `frame`; else -1.
    int64_t OldestUse(int64_t frame) const;
    // Frees the rasters last drawn in `lastUsed`.
    void DropUsedIn(int64_t lastUsed);
    bool empty() const { return rasters_.empty(); }
    void Clear();

  private:
    Raster* Nearest(int w, int h, uint64_t variant);
    Raster& Add(Raster raster);

    static constexpr size_t kMaxSizes = 6;  // of one variant
    std::vector<Raster> rasters_;
};

}  // namespace engine
