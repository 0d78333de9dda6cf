// A text is cut to what its box can show before anything measures or renders it: a title of 20,000
// letters with no space cost seconds a frame to wrap, and spilled over the screen.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {

// The narrowest glyph and the lowest line a face draws, in em: no visible letter is ever cut.
inline constexpr float kNarrowestGlyphEm = 0.2f;
inline constexpr float kLowestLineEm = 0.9f;

// The start of `text` that a box of `box` pixels (a width under 1: no wrapping, one line as wide as
// `lineWidth`; a height under 1: one line) can show at `fontPx` pixels, cut at a character's start;
// the whole text when it fits.
std::string_view CutToBox(std::string_view text, Vec2 box, float fontPx, float lineWidth);

}  // namespace engine
