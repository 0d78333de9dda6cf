// Colour texts "RRGGBBAA" to colours.
#pragma once

#include <string_view>

#include "engine/core/math.h"

// Each pair of hexadecimal digits is a byte divided by 255. Without withAlpha the last pair is ignored and
// the colour is opaque. Malformed digits read as 0.
engine::Color ParseHexColor(std::string_view text, bool withAlpha);
