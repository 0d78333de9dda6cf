// Colour tables of the board, as eight hexadecimal digits red, green, blue, alpha.
#pragma once

#include <array>
#include <string_view>

struct LevelCommon {
    // Entry 0 is the night board colour, entry 1 the day board colour.
    static constexpr std::array<std::string_view, 2> BG_GRID_COLORS = {"54566DFF", "D4D4D4FF"};
    // Tile colours of numbers 1 to 8 (entry n - 1 for number n): ochre, orange, green, violet, red, teal,
    // magenta, blue. Each is dark enough for the day theme's light numbers and light enough for the night
    // theme's dark ones, at a contrast of 3:1 or more, and no two share a hue family.
    static constexpr std::array<std::string_view, 8> GRID_COLORS = {
        "B88310FF", "D0692AFF", "5A9A2CFF", "8A63D2FF", "D24D3EFF", "1F9882FF", "C2459CFF", "3A82CCFF"};
};
