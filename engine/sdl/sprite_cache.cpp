#include "engine/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/sdl/svg_raster.h"
#include "engine/store/file_text.h"

namespace engine {

SpriteCache::SpriteCache(SDL_Renderer* renderer, AssetFiles sprites, RasterBudget& budget, Uint32 format)
    : renderer_(renderer), files_(std::move(sprites)), budget_(budget), format_(format) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixel)
        SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white_ = TextureFromSurface(renderer_, pixel);
}

SpriteCache::~SpriteCache() {
    sprites_.clear();
    roundedRects_.clear();
    if (white_)
        SDL_DestroyTexture(white_);
}

SpriteCache::Whites::~Whites() {
    for (Surface& s : surfaces)
        SDL_FreeSurface(s.surface);
}

SpriteCache::Entry& SpriteCache::Load(std::string_view name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        it = sprites_.try_emplace(std::string(name)).first;
    Entry& entry = it->second;
    if (!entry.loaded) {
        entry.loaded = true;
        std::string file = std::string(name) + ".svg";
        FileText read = files_.Read(file, kSpriteLimit);
        entry.svg = std::move(read.text);
        if (read.problem == ReadProblem::Absent)
            LogWarning("sprite {} not found at {}", name, files_.Describe(file));
        else if (!read.ok())
            LogWarning("sprite {} cannot be read: {}: {}", name, files_.Describe(file), read.reason);
    }
    return entry;
}

SDL_Surface* SpriteCache::WhiteSurface(Entry& entry, int w, int h, std::string_view name) {
    for (Whites::Surface& s : entry.whites.surfaces)
        if (s.w == w && s.h == h) {
            s.lastUsed = budget_.frame;
            return s.surface;
        }
    std::string rounded;
    if (entry.cornerRadius >= 0)
        rounded = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}">)"
                              R"(<rect width="{0}" height="{1}" rx="{2}" ry="{2}" fill="#fff"/></svg>)",
                              w, h, entry.cornerRadius);
    SDL_Surface* white = RasteriseSvg(entry.cornerRadius >= 0 ? rounded : entry.svg, w, h, format_);
    if (!white) {
        LogWarning("sprite {} could not be rasterised: {}", name, IMG_GetError());
        entry.svg.clear();
        return nullptr;
    }
    entry.whites.surfaces.push_back({w, h, white, budget_.frame});
    return white;
}

SpriteCache::Picture SpriteCache::Get(Entry& entry, int w, int h, Color color, std::string_view name) {
    // Once a picture has changed colour, the white raster of a size in use stays, whatever colour is
    // drawn: the next fade or tint of it (the game's buttons dim for the length of a move) then never
    // rasterises the SVG again. A picture that keeps the colour it was baked in frees its white a while
    // after the bake.
    if (entry.recoloured)
        KeptWhite(entry, w, h);
    uint32_t rgba = PackColor(color);
    constexpr uint64_t kTinted = uint64_t{1} << 32;
    // A picture drawn for the first time bakes every colour it is drawn in at once: most never change, and
    // items drawn half baked, half modulated would be repainted in the next frame, when the rest bake (a
    // board of like cells, the buttons of the tool row). A colour and size baked already is taken as it is.
    if (entry.rasters.empty())
        entry.firstDrawn = budget_.frame;
    bool bake =
        entry.firstDrawn == budget_.frame || rgba == 0xFFFFFFFF || entry.rasters.Find(w, h, kTinted | rgba);
    bake = entry.tints.Steady(rgba, budget_.frame) || bake;
    if (bake) {
        const RasterSet::Raster* raster = entry.rasters.Get(renderer_, w, h, kTinted | rgba, budget_, [&] {
            return TintedTexture(renderer_, WhiteSurface(entry, w, h, name), rgba, format_);
        });
        if (raster)
            return {raster->texture, true};
    }
    entry.recoloured = true;
    const RasterSet::Raster* raster = entry.rasters.Get(
        renderer_, w, h, 0, budget_, [&] { return TextureOf(renderer_, WhiteSurface(entry, w, h, name)); });
    if (!raster)
        return {};
    return {raster->texture, false, KeptWhite(entry, raster->w, raster->h)};
}

const SDL_Surface* SpriteCache::KeptWhite(Entry& entry, int w, int h) const {
    for (Whites::Surface& s : entry.whites.surfaces)
        if (s.w == w && s.h == h) {
            s.lastUsed = budget_.frame;
            return s.surface;
        }
    return nullptr;
}

SpriteCache::Picture SpriteCache::Sprite(std::string_view name, int w, int h, Color color) {
    Entry& entry = Load(name);
    if (entry.svg.empty())
        return {};
    return Get(entry, w, h, color, name);
}

SpriteCache::Picture SpriteCache::RoundedRect(int w, int h, int radius, Color color) {
    Entry& entry = roundedRects_[radius];
    entry.cornerRadius = radius;
    return Get(entry, w, h, color, "rounded rectangle");
}

void SpriteCache::EndFrame() {
    size_t stale = 0;
    ForEachEntry(*this, [&](Entry& entry) {
        entry.rasters.Evict(budget_.frame, kMaxIdleFrames);
        entry.whites.FreeIf(
            [this](const Whites::Surface& s) { return budget_.frame - s.lastUsed > kMaxIdleFrames; });
        stale += StaleBytes(entry);
    });
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0)
        KeepStaleWithin(stale, static_cast<size_t>(w) * static_cast<size_t>(h) * kStaleBytesPerScreenPixel);
    std::erase_if(roundedRects_, [](const auto& p) { return p.second.rasters.empty(); });
}

size_t SpriteCache::StaleBytes(const Entry& entry) const {
    size_t bytes = entry.rasters.StaleBytes(budget_.frame);
    for (const Whites::Surface& s : entry.whites.surfaces)
        if (s.lastUsed != budget_.frame)
            bytes += s.bytes();
    return bytes;
}

size_t SpriteCache::staleBytes() const {
    size_t bytes = 0;
    ForEachEntry(*this, [&](const Entry& entry) { bytes += StaleBytes(entry); });
    return bytes;
}

// A dialog growing in rounds its corners along with its size, so every frame of it draws rounded
// rectangles of a radius of their own that no later frame draws again; a ring growing keeps a white
// raster of each size. Left to their idle time, one dialog's opening held some 55 MiB at 720x1280.
void SpriteCache::KeepStaleWithin(size_t stale, size_t limit) {
    const int64_t frame = budget_.frame;
    while (stale > limit) {
        int64_t oldest = -1;
        auto consider = [&](int64_t used) {
            if (used >= 0 && used < frame && (oldest < 0 || used < oldest))
                oldest = used;
        };
        ForEachEntry(*this, [&](Entry& entry) {
            consider(entry.rasters.OldestUse(frame));
            for (const Whites::Surface& s : entry.whites.surfaces)
                consider(s.lastUsed);
        });
        if (oldest < 0)
            return;
        stale = 0;
        ForEachEntry(*this, [&](Entry& entry) {
            entry.rasters.DropUsedIn(oldest);
            entry.whites.FreeIf([&](const Whites::Surface& s) { return s.lastUsed == oldest; });
            stale += StaleBytes(entry);
        });
    }
}

size_t SpriteCache::whiteBytes() const {
    size_t bytes = 0;
    ForEachEntry(*this, [&](const Entry& entry) {
        for (const Whites::Surface& s : entry.whites.surfaces)
            bytes += s.bytes();
    });
    return bytes;
}

}  // namespace engine
