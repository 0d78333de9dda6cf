// Text textures: strings rendered white with SDL_ttf at the pixel size they are drawn at, kept while in use.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/sprite.h"
#include "engine/sdl/font_faces.h"
#include "engine/sdl/raster_set.h"
#include "engine/sdl/tint.h"

namespace engine {

class TextCache {
  public:
    // Tinted texts are made in `format`, the renderer's own.
    TextCache(SDL_Renderer* renderer, FontFaces faces, RasterBudget& budget, Uint32 format);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int w = 0;
        int h = 0;
        int fontSize = 0;     // the size it was rendered at; the nearest one while over the frame's budget
        bool tinted = false;  // the colour is baked in; otherwise it is white, to be modulated
    };
    // The text at `fontSize` pixels, broken into lines no wider than `wrapWidth` pixels (0: only at line
    // breaks), lines aligned by `align`, in this colour. Strings with CJK characters use the CJK face.
    Rendered Get(std::string_view text, bool bold, int fontSize, int wrapWidth, TextAlign align, Color color);

    void EndFrame();

  private:
    enum Face { kLatin, kLatinBold, kCjk, kFaceCount };
    // The face at the size, from the faces given or (`system`) the system's.
    TTF_Font* Font(Face face, int fontSize, bool system);
    // The given face, or the system's where only that one has every character of the text.
    TTF_Font* FontFor(Face face, int fontSize, std::string_view text);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SDL_Renderer* renderer_;
    FontFaces faces_;
    std::optional<FontFaces> systemFaces_;  // looked up when a text first needs them
    RasterBudget& budget_;
    // The given faces, then the system's.
    std::array<TTF_Font*, 2 * kFaceCount> fonts_{};
    std::array<int, 2 * kFaceCount> fontSizes_{};
    std::array<bool, 2 * kFaceCount> missingLogged_{};
    Uint32 format_;
    struct Entry {
        RasterSet rasters;
        TintHistory tints;
        int64_t firstDrawn = -1;  // the frame its rasters began in
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> texts_;
};

}  // namespace engine
