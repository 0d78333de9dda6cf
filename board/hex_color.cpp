/*
 * Reads each colour channel from its own two digits, so a short or malformed text spoils only the
 * channels it touches.
 */
#include "board/hex_color.h"

namespace {

int Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

float Byte(std::string_view text, size_t at) {
    if (at + 1 >= text.size())
        return 0;
    // "D4" gives 13 * 16 + 4 = 212, about 0.83.
    return static_cast<float>(Digit(text[at]) * 16 + Digit(text[at + 1])) / 255.0f;
}

}  // namespace

engine::Color ParseHexColor(std::string_view text, bool withAlpha) {
    return {Byte(text, 0), Byte(text, 2), Byte(text, 4), withAlpha ? Byte(text, 6) : 1.0f};
}
