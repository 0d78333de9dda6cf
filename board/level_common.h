// Colour tables of the board, as eight hexadecimal digits red, green, blue, alpha.
#pragma once

#include <array>
#include <string_view>

struct LevelCommon {
    // Entry 0 is the night board colour, entry 1 the day board colour.
    static constexpr std::array<std::string_view, 2> BG_GRID_COLORS = {"54566DFF", "D4D4D4FF"};
    // Tile colours of numbers 1 to 8 (entry n - 1 for number n).
    static constexpr std::array<std::string_view, 8> GRID_COLORS = {
        "E7B62DFF", "ED954BFF", "98DC55FF", "7D8ED4FF", "DD6555FF", "59CB86FF", "E86A82FF", "5CBEE5FF"};
};
