#include "engine/render/text_cut.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view CutToBox(std::string_view text, Vec2 box, float fontPx, float lineWidth) {
    if (fontPx <= 0)
        return text.substr(0, 0);
    float width = box.x >= 1 ? box.x : lineWidth;
    float perLine = std::floor(std::max(width, 0.0f) / (kNarrowestGlyphEm * fontPx)) + 1;
    float lines = box.y >= 1 ? std::floor(box.y / (kLowestLineEm * fontPx)) + 1 : 1;
    // Each line may end in a line break; a few bytes each, since a letter is up to four of them.
    double bytes = 4.0 * (static_cast<double>(perLine) + 1) * lines;
    if (bytes >= static_cast<double>(text.size()))
        return text;
    size_t cut = static_cast<size_t>(bytes);
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

}  // namespace engine
