// The faces texts are drawn with: the ones the build bundles with the game (Roboto in two weights and the
// part of a CJK face that the game's own texts use), else the system's, found through fontconfig on the
// desktop, which also stand in for characters the bundled faces lack (texts from outside the game).
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "engine/sdl/asset_files.h"

namespace engine {

struct FontFace {
    AssetFiles files{{}};
    std::string name;  // the font file under `files`; empty: not found
    int index = 0;     // face inside a collection file
    std::string family;

    bool found() const { return !name.empty(); }
    // The face at a pixel size, or null (TTF_GetError says why).
    TTF_Font* Open(int pixelSize) const;
};

struct FontFaces {
    FontFace latin;      // "Roboto" Medium, else "DejaVu Sans"
    FontFace latinBold;  // "Roboto" Bold, else "DejaVu Sans" Bold
    FontFace cjk;        // the bundled subset, else "WenQuanYi Micro Hei", "Noto Sans CJK SC" or any Han face
    bool bundled = false;
};

// The bundled faces when the build made all three, without asking the system; else the system's.
FontFaces FindFontFaces();
// The system's faces, looked up once per call; a face that cannot be found is logged and left empty.
// Nothing where the build has no fontconfig (LUMATILE_FONTCONFIG off) or there is none.
FontFaces SystemFontFaces();

// Whether the UTF-8 text holds a Chinese, Japanese or Korean character (or full-width form), which the
// Latin face lacks.
bool HasCjk(std::string_view utf8);
// Whether the face has a glyph for every character of the UTF-8 text (line breaks and other controls
// need none).
bool Provides(TTF_Font* font, std::string_view utf8);

}  // namespace engine
