// Sprite textures: SVG assets rasterised at the pixel size they are drawn at, and plain rounded
// rectangles, with steady tints baked in; kept while they are in use.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/sdl/asset_files.h"
#include "engine/sdl/raster_set.h"
#include "engine/sdl/tint.h"

namespace engine {

class SpriteCache {
  public:
    // Sprites are <spriteDir>/<name>.svg; tinted rasters are made in `format`, the renderer's own.
    SpriteCache(SDL_Renderer* renderer, AssetFiles sprites, RasterBudget& budget, Uint32 format);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        bool tinted = false;             // the colour is baked in; otherwise it is white, to be modulated
        const SDL_Surface* pixels = nullptr;  // the white texture's own pixels, kept with it, when known
    };
    // The sprite at w x h pixels in this colour; nothing when its file is missing or broken (logged once).
    Picture Sprite(std::string_view name, int w, int h, Color color);
    // A rectangle of w x h pixels in this colour with corners rounded by `radius` pixels.
    Picture RoundedRect(int w, int h, int radius, Color color);
    // One white pixel, for plain rectangles.
    SDL_Texture* White() const { return white_; }

    // Drops textures that have not been drawn for a while.
    void EndFrame();
    // Frames a texture or a white raster may stay unused before it is freed (about two seconds).
    static constexpr int64_t kMaxIdleFrames = 120;
    // What a frame did not draw is kept within this many bytes per pixel of the screen (a quarter of a
    // screen of pictures), the least recently drawn going first.
    static constexpr size_t kStaleBytesPerScreenPixel = 1;
    // The white rasters kept to bake tints from, in bytes: what the cache holds besides its textures.
    size_t whiteBytes() const;
    // The bytes of the rasters, white ones too, that the current frame has not drawn.
    size_t staleBytes() const;

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // One picture's rasters: white ones in its own format at each size, to bake tints from, and the
    // textures drawn.
    struct Whites {
        struct Surface {
            int w;
            int h;
            SDL_Surface* surface;
            int64_t lastUsed;
            size_t bytes() const { return static_cast<size_t>(surface->pitch) * static_cast<size_t>(h); }
        };
        std::vector<Surface> surfaces;
        ~Whites();
        // Frees the rasters `pick` answers true for.
        template <class Pick>
        void FreeIf(Pick&& pick) {
            std::erase_if(surfaces, [&](const Surface& s) {
                if (!pick(s))
                    return false;
                SDL_FreeSurface(s.surface);
                return true;
            });
        }
    };
    struct Entry {
        bool loaded = false;
        std::string svg;        // the file's text; empty when missing
        int cornerRadius = -1;  // a rounded rectangle instead, drawn for each size
        RasterSet rasters;
        Whites whites;
        TintHistory tints;
        bool recoloured = false;  // drawn in a colour that was not steady yet: it changes colour
        int64_t firstDrawn = -1;  // the frame its rasters began in
    };
    Entry& Load(std::string_view name);
    // The picture of `svg` at this size and colour: baked when the colour is steady, else white.
    Picture Get(Entry& entry, int w, int h, Color color, std::string_view name);
    SDL_Surface* WhiteSurface(Entry& entry, int w, int h, std::string_view name);
    // The white raster kept at this size, if there is one, in use this frame.
    const SDL_Surface* KeptWhite(Entry& entry, int w, int h) const;
    // Bytes of the rasters of `entry` the current frame has not drawn.
    size_t StaleBytes(const Entry& entry) const;
    // Frees what this frame did not draw (`stale` bytes), least recently drawn first, until it is within
    // `limit` bytes.
    void KeepStaleWithin(size_t stale, size_t limit);
    // Every sprite's and rounded rectangle's entry, of a const cache or not.
    template <class Self, class Visit>
    static void ForEachEntry(Self& self, Visit&& visit) {
        for (auto& [name, entry] : self.sprites_)
            visit(entry);
        for (auto& [radius, entry] : self.roundedRects_)
            visit(entry);
    }

    SDL_Renderer* renderer_;
    AssetFiles files_;
    RasterBudget& budget_;
    Uint32 format_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> sprites_;
    std::unordered_map<int, Entry> roundedRects_;  // by corner radius
    SDL_Texture* white_ = nullptr;
};

}  // namespace engine
