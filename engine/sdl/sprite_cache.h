// Sprite textures: SVG assets rasterised at the pixel size they are drawn at, and plain rounded
// rectangles, kept while they are in use.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/raster_set.h"

namespace engine {

class SpriteCache {
  public:
    // Sprites are <spriteDir>/<name>.svg.
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spriteDir, RasterBudget& budget);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite at w x h pixels, or null when its file is missing or broken (logged once).
    SDL_Texture* Sprite(std::string_view name, int w, int h);
    // A white rectangle of w x h pixels with corners rounded by `radius` pixels.
    SDL_Texture* RoundedRect(int w, int h, int radius);
    // One white pixel, for plain rectangles.
    SDL_Texture* White() const { return white_; }

    // Drops textures that have not been drawn for a while.
    void EndFrame();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        bool loaded = false;
        std::string svg;  // the file's text; empty when missing
        RasterSet rasters;
    };
    Entry& Load(std::string_view name);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    RasterBudget& budget_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> sprites_;
    std::unordered_map<int, RasterSet> roundedRects_;  // by corner radius
    SDL_Texture* white_ = nullptr;
};

// An SVG document rasterised to exactly w x h pixels, its view box stretched to fill them.
SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h);

}  // namespace engine
