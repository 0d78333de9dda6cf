// The faces texts are drawn with, found through fontconfig: a Latin face in two weights and a CJK face.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FontFace {
    std::filesystem::path file;  // empty: not found
    int index = 0;               // face inside a collection file
    std::string family;
};

struct FontFaces {
    FontFace latin;      // "Roboto" Medium, else "DejaVu Sans"
    FontFace latinBold;  // "Roboto" Bold, else "DejaVu Sans" Bold
    FontFace cjk;        // "WenQuanYi Micro Hei", else "Noto Sans CJK SC", else any face with Han glyphs
};

// Looks the faces up once per call; a face that cannot be found is logged and left empty.
FontFaces FindFontFaces();

// Whether the UTF-8 text holds a Chinese, Japanese or Korean character (or full-width form), which the
// Latin face lacks.
bool HasCjk(std::string_view utf8);

}  // namespace engine
