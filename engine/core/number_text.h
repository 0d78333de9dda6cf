// Decimal numbers read from text alike with every standard library (some lack floating-point from_chars)
// and in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole text as a float, or nothing, read as from_chars reads it: an optional '-', then digits with
// at most one '.' and an optional exponent ("e-3"), or "inf", "infinity" or "nan" in any case; no spaces,
// no '+', no hexadecimal. The value is the text's nearest float; a number beyond the float range is
// nothing.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
