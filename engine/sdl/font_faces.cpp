// The bundled faces and what every face answers: opening at a size, and which characters it has.
#include "engine/sdl/font_faces.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// A system CJK collection may be some tens of megabytes; nothing the game opens as a font is larger.
constexpr size_t kFontLimit = size_t{64} << 20;

// The character at `i` of the UTF-8 text, and `i` moved past it.
char32_t NextCodepoint(std::string_view utf8, size_t& i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(length);
    return cp;
}

FontFace Bundled(const AssetFiles& fonts, const char* name, const char* family) {
    FontFace face;
    FileText why;
    if (SDL_RWops* rw = fonts.Open(name, kFontLimit, why)) {
        SDL_RWclose(rw);
        face.files = fonts;
        face.name = name;
        face.family = family;
    }
    return face;
}

}  // namespace

TTF_Font* FontFace::Open(int pixelSize) const {
    if (!found()) {
        TTF_SetError("no font file");
        return nullptr;
    }
    FileText why;
    SDL_RWops* rw = files.Open(name, kFontLimit, why);
    if (!rw) {
        TTF_SetError("%s: %s", files.Describe(name).c_str(), why.reason.c_str());
        return nullptr;
    }
    return TTF_OpenFontIndexRW(rw, 1, pixelSize, index);  // the font closes the file
}

FontFaces FindFontFaces() {
    AssetFiles fonts = AssetFiles::MadeByThisBuild().Under("fonts");
    FontFaces faces;
    faces.latin = Bundled(fonts, "latin.ttf", "Roboto");
    faces.latinBold = Bundled(fonts, "latin_bold.ttf", "Roboto");
    faces.cjk = Bundled(fonts, "cjk.ttf", "WenQuanYi Micro Hei (the game's characters)");
    if (faces.latin.found() && faces.latinBold.found() && faces.cjk.found()) {
        faces.bundled = true;
        Log("text faces (bundled): {} / {} / {}", faces.latin.family, faces.latinBold.family,
            faces.cjk.family);
        return faces;
    }
    return SystemFontFaces();
}

bool HasCjk(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodepoint(utf8, i);
        bool cjk = (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, symbols, kana, Han
                   (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul
                   (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility Han
                   (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
                   (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
                   (cp >= 0x20000 && cp <= 0x3FFFF);  // Han extensions
        if (cjk)
            return true;
    }
    return false;
}

bool Provides(TTF_Font* font, std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodepoint(utf8, i);
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
            return false;
    }
    return true;
}

}  // namespace engine
