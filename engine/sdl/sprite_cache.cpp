#include "engine/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Frames a texture may stay undrawn before it is freed (about two seconds).
constexpr int64_t kMaxIdleFrames = 120;

}  // namespace

SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h) {
    // The loader keeps the document's aspect; giving the root an explicit size with no aspect
    // preservation makes it fill the requested box instead. Attributes written last win.
    size_t root = svg.find("<svg");
    size_t close = root == std::string_view::npos ? root : svg.find('>', root);
    if (close == std::string_view::npos)
        return nullptr;
    size_t at = close > 0 && svg[close - 1] == '/' ? close - 1 : close;
    std::string sized(svg.substr(0, at));
    sized += fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", w, h);
    sized += svg.substr(at);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return surface;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spriteDir, RasterBudget& budget)
    : renderer_(renderer), dir_(std::move(spriteDir)), budget_(budget) {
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

SpriteCache::Entry& SpriteCache::Load(std::string_view name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        it = sprites_.try_emplace(std::string(name)).first;
    Entry& entry = it->second;
    if (!entry.loaded) {
        entry.loaded = true;
        std::filesystem::path file = dir_ / (std::string(name) + ".svg");
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        entry.svg = text.str();
        if (entry.svg.empty())
            LogWarning("sprite {} not found at {}", name, file.string());
    }
    return entry;
}

SDL_Texture* SpriteCache::Sprite(std::string_view name, int w, int h) {
    Entry& entry = Load(name);
    if (entry.svg.empty())
        return nullptr;
    const RasterSet::Raster* raster = entry.rasters.Get(renderer_, w, h, 0, budget_, [&] {
        SDL_Surface* surface = RasteriseSvg(entry.svg, w, h);
        if (!surface) {
            LogWarning("sprite {} could not be rasterised: {}", name, IMG_GetError());
            entry.svg.clear();
        }
        return surface;
    });
    return raster ? raster->texture : nullptr;
}

SDL_Texture* SpriteCache::RoundedRect(int w, int h, int radius) {
    const RasterSet::Raster* raster = roundedRects_[radius].Get(renderer_, w, h, 0, budget_, [&] {
        std::string svg =
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}">)"
                        R"(<rect width="{0}" height="{1}" rx="{2}" ry="{2}" fill="#fff"/></svg>)",
                        w, h, radius);
        return RasteriseSvg(svg, w, h);
    });
    return raster ? raster->texture : nullptr;
}

void SpriteCache::EndFrame() {
    for (auto& [name, entry] : sprites_)
        entry.rasters.Evict(budget_.frame, kMaxIdleFrames);
    for (auto& [radius, set] : roundedRects_)
        set.Evict(budget_.frame, kMaxIdleFrames);
    std::erase_if(roundedRects_, [](const auto& p) { return p.second.empty(); });
}

}  // namespace engine
