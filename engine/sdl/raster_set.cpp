/*
 * Keeps a flat list of textures, owned by the set and destroyed when their entries leave the list.
 * The lookup in the header goes through Nearest and Add and stamps entries with frame numbers;
 * Evict, StaleBytes, OldestUse and DropUsedIn then work from those stamps. Pointers to entries
 * hold only until the list next changes.
 */
#include "engine/sdl/raster_set.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

SDL_Texture* Blended(SDL_Texture* texture) {
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    return surface ? Blended(SDL_CreateTextureFromSurface(renderer, surface)) : nullptr;
}

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = TextureOf(renderer, surface);
    // Freed even when no texture could be made; SDL ignores a null surface here.
    SDL_FreeSurface(surface);
    return texture;
}

RasterSet::Raster* RasterSet::Nearest(int w, int h, uint64_t variant) {
    Raster* nearest = nullptr;
    int nearestDistance = 0;
    for (Raster& r : rasters_) {
        if (r.variant != variant)
            continue;
        // An exact size has distance 0 and so wins; on a tie the earlier entry stays.
        int distance = std::abs(r.w - w) + std::abs(r.h - h);
        if (!nearest || distance < nearestDistance) {
            nearest = &r;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const RasterSet::Raster* RasterSet::Find(int w, int h, uint64_t variant) const {
    for (const Raster& r : rasters_)
        if (r.variant == variant && r.w == w && r.h == h)
            return &r;
    return nullptr;
}

RasterSet::Raster& RasterSet::Add(Raster raster) {
    // Past a few sizes of a variant its least recently used one goes, unless every one was drawn this frame.
    auto same = [&](const Raster& r) { return r.variant == raster.variant; };
    if (static_cast<size_t>(std::count_if(rasters_.begin(), rasters_.end(), same)) >= kMaxSizes) {
        auto oldest = rasters_.end();
        for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
            if (same(*it) && (oldest == rasters_.end() || it->lastUsed < oldest->lastUsed))
                oldest = it;
        // A raster stamped with the current frame may already be handed out for drawing, so the
        // list grows past kMaxSizes rather than lose it.
        if (oldest->lastUsed < raster.lastUsed) {
            SDL_DestroyTexture(oldest->texture);
            rasters_.erase(oldest);
        }
    }
    rasters_.push_back(raster);
    return rasters_.back();
}

void RasterSet::Evict(int64_t frame, int64_t maxAge) {
    // A step made in frame 10 and last drawn in 11 goes in frame 12 if another size of its variant
    // was drawn then; one drawn from 10 to 40 waits for maxAge.
    auto step = [&](const Raster& r) {
        return r.lastUsed - r.made < kStepFrames &&
               std::any_of(rasters_.begin(), rasters_.end(),
                           [&](const Raster& o) { return o.variant == r.variant && o.lastUsed == frame; });
    };
    std::erase_if(rasters_, [&](const Raster& r) {
        if (r.lastUsed == frame || (frame - r.lastUsed <= maxAge && !step(r)))
            return false;
        SDL_DestroyTexture(r.texture);
        return true;
    });
}

size_t RasterSet::StaleBytes(int64_t frame) const {
    size_t bytes = 0;
    for (const Raster& r : rasters_)
        if (r.lastUsed != frame)
            bytes += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
    return bytes;
}

// Frames count up from 0, so -1 can mark none found; a caller can pass any other answer to
// DropUsedIn to free the oldest batch.
int64_t RasterSet::OldestUse(int64_t frame) const {
    int64_t oldest = -1;
    for (const Raster& r : rasters_)
        if (r.lastUsed < frame && (oldest < 0 || r.lastUsed < oldest))
            oldest = r.lastUsed;
    return oldest;
}

void RasterSet::DropUsedIn(int64_t lastUsed) {
    std::erase_if(rasters_, [&](const Raster& r) {
        if (r.lastUsed != lastUsed)
            return false;
        SDL_DestroyTexture(r.texture);
        return true;
    });
}

void RasterSet::Clear() {
    // The renderer must still exist here, as destroying it frees its textures too.
    for (Raster& r : rasters_)
        SDL_DestroyTexture(r.texture);
    rasters_.clear();
}

}  // namespace engine
