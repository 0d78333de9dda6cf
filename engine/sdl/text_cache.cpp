/*
 * Renders strings to textures and keeps them per string, with one raster for each size, wrap
 * width, face, alignment and baked colour. Get picks the face, decides whether the colour is worth
 * baking, and asks the string's raster set for a match, rendering through SDL_ttf when a new one
 * is made. If no baked raster comes back it falls to a white one for the caller to modulate. The
 * frame number comes from the shared budget, and EndFrame drops what has gone idle.
 */
#include "engine/sdl/text_cache.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int64_t kMaxIdleFrames = 120;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFaces faces, RasterBudget& budget, Uint32 format)
    : renderer_(renderer), faces_(std::move(faces)), budget_(budget), format_(format) {
    if (TTF_Init() != 0)
        LogWarning("SDL_ttf could not start: {}", TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
TextCache::~TextCache() {
    texts_.clear();
    for (TTF_Font* font : fonts_)
        if (font)
            TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(Face face, int fontSize, bool system) {
    size_t slot = face + (system ? kFaceCount : 0);
    // A reference, so that opening the font below fills the slot. Each slot holds one font that is
    // resized on demand, not one font per size.
    TTF_Font*& font = fonts_[slot];
    if (!font) {
        if (system && !systemFaces_)
            systemFaces_ = SystemFontFaces();
        const FontFaces& faces = system ? *systemFaces_ : faces_;
        const FontFace& source = face == kLatin       ? faces.latin
                                 : face == kLatinBold ? faces.latinBold
                                                      : faces.cjk;
        font = source.Open(fontSize);
        if (!font) {
            // The slot stays null after a failure, so later calls try to open the font again, but
            // the warning is logged once per slot.
            if (!missingLogged_[slot])
                LogWarning("font {} could not be opened: {}", source.name, TTF_GetError());
            missingLogged_[slot] = true;
            return nullptr;
        }
        fontSizes_[slot] = fontSize;
    }
    // The new size is noted only when SDL_ttf accepts it, so a refused resize is tried again at
    // the next call.
    if (fontSizes_[slot] != fontSize && TTF_SetFontSize(font, fontSize) == 0)
        fontSizes_[slot] = fontSize;
    return font;
}

TTF_Font* TextCache::FontFor(Face face, int fontSize, std::string_view text) {
    TTF_Font* font = Font(face, fontSize, false);
    // The bundled faces hold what the game writes; a text from outside may need more.
    if (font && faces_.bundled && !Provides(font, text))
        if (TTF_Font* system = Font(face, fontSize, true); system && Provides(system, text))
            return system;
    return font;
}

TextCache::Rendered TextCache::Get(std::string_view text, bool bold, int fontSize, int wrapWidth,
                                   TextAlign align, Color color) {
    // The CJK face has one weight, and an outline emboldened by the renderer clogs its strokes: bold
    // Chinese is drawn in that weight as it is.
    Face face = HasCjk(text) ? kCjk : (bold ? kLatinBold : kLatin);
    auto it = texts_.find(text);
    if (it == texts_.end())
        it = texts_.try_emplace(std::string(text)).first;
    Entry& entry = it->second;
    uint32_t rgba = PackColor(color);
    // A text drawn for the first time bakes every colour it is drawn in at once: most never change.
    if (entry.rasters.empty())
        entry.firstDrawn = budget_.frame;
    bool bake = entry.firstDrawn == budget_.frame;
    // Steady stands first because it also records the colour; behind a true `bake` it would be
    // skipped and the next frame would find no history.
    bake = entry.tints.Steady(rgba, budget_.frame) || bake;
    // The alignment takes the low two bits and the face those above: kCjk (2) with an alignment of
    // value 1 gives 9.
    uint64_t shape = static_cast<uint64_t>(face) * 4 + static_cast<uint64_t>(align);
    auto render = [&]() -> SDL_Surface* {
        TTF_Font* font = FontFor(face, fontSize, it->first);
        if (!font)
            return nullptr;
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(font, it->first.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(wrapWidth));
    };
    // Size and wrap width are the two measures; nearest-size fallback compares both.
    const RasterSet::Raster* raster = nullptr;
    // The key holds the shape from bit 33 up, a baked flag in bit 32 and the colour below. The
    // flag keeps a baked colour of 0 apart from the white raster, whose key is the shape alone.
    if (bake)
        raster = entry.rasters.Get(renderer_, fontSize, wrapWidth, shape << 33 | uint64_t{1} << 32 | rgba,
                                   budget_, [&]() -> SDL_Texture* {
                                       SDL_Surface* white = render();
                                       SDL_Texture* tinted = TintedTexture(renderer_, white, rgba, format_);
                                       SDL_FreeSurface(white);
                                       return tinted;
                                   });
    if (!raster) {
        bake = false;
        raster = entry.rasters.Get(renderer_, fontSize, wrapWidth, shape << 33, budget_, render);
    }
    Rendered rendered;
    if (!raster)
        return rendered;
    rendered.texture = raster->texture;
    // The font size was passed as the first measure, so `w` is a font size here, not the texture's
    // width, and may differ from the size asked for.
    rendered.fontSize = raster->w;
    rendered.tinted = bake;
    SDL_QueryTexture(raster->texture, nullptr, nullptr, &rendered.w, &rendered.h);
    return rendered;
}

void TextCache::EndFrame() {
    for (auto& [text, entry] : texts_)
        entry.rasters.Evict(budget_.frame, kMaxIdleFrames);
    // Dropping an entry also drops its colour history and first frame, so a text that returns
    // later bakes at once again.
    std::erase_if(texts_, [](const auto& p) { return p.second.rasters.empty(); });
}

}  // namespace engine
