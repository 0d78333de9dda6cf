// Numbers stay legible on every tile in both themes: a contrast of at least 3:1 between the number's colour
// and its tile, and tiles of different numbers in clearly different hues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/hex_color.h"
#include "board/level_common.h"

namespace {

double Channel(float c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Hue in degrees.
double Hue(engine::Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    double h = mx == c.r   ? std::fmod((c.g - c.b) / d, 6.0)
               : mx == c.g ? (c.b - c.r) / d + 2
                           : (c.r - c.g) / d + 4;
    return std::fmod(h * 60 + 360, 360);
}

TEST(TileColours, EveryNumberReadsOnItsTileInBothThemes) {
    // The numbers' colours of the day and the night theme.
    const engine::Color day = ParseHexColor("FAF7F0FF", true);
    const engine::Color night = ParseHexColor("212234FF", true);
    for (size_t i = 0; i < LevelCommon::GRID_COLORS.size(); ++i) {
        engine::Color tile = ParseHexColor(LevelCommon::GRID_COLORS[i], true);
        EXPECT_GE(Contrast(day, tile), 3.0) << "number " << i + 1 << " by day";
        EXPECT_GE(Contrast(night, tile), 3.0) << "number " << i + 1 << " by night";
    }
}

// The colour family a hue falls in: red, orange, yellow, green, teal, blue, violet, magenta (and red again).
int Family(double hue) {
    constexpr double kUpperBounds[] = {15, 35, 65, 150, 195, 240, 290, 345, 360};
    int family = 0;
    while (hue >= kUpperBounds[family])
        ++family;
    return family % 8;
}

TEST(TileColours, NoTwoNumbersInTheSameColourFamily) {
    for (size_t i = 0; i < LevelCommon::GRID_COLORS.size(); ++i)
        for (size_t j = i + 1; j < LevelCommon::GRID_COLORS.size(); ++j)
            EXPECT_NE(Family(Hue(ParseHexColor(LevelCommon::GRID_COLORS[i], true))),
                      Family(Hue(ParseHexColor(LevelCommon::GRID_COLORS[j], true))))
                << "numbers " << i + 1 << " and " << j + 1;
}

}  // namespace
