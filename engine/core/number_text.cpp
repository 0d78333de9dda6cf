// A float from decimal text: the form is checked here, the rounding is the C library's strtof.
#include "engine/core/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {
namespace {

size_t Digits(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - at;
}

// True when the text is exactly [-]digits[.digits][e[+-]digits] with a digit before the exponent.
bool IsDecimal(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    size_t whole = Digits(text, at);
    at += whole;
    size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = Digits(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        size_t exponent = Digits(text, at);
        if (exponent == 0)
            return false;
        at += exponent;
    }
    return at == text.size();
}

bool IsWord(std::string_view text, std::string_view lowerCaseWord) {
    if (text.size() != lowerCaseWord.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lowerCaseWord[i])
            return false;
    return true;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    std::string_view word = text.substr(negative ? 1 : 0);
    if (IsWord(word, "inf") || IsWord(word, "infinity"))
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (IsWord(word, "nan"))
        return std::numeric_limits<float>::quiet_NaN();
    if (!IsDecimal(text))
        return std::nullopt;
    // strtof reads the locale's decimal point, which a library may have changed from '.'.
    std::string copy(text);
    if (size_t dot = copy.find('.'); dot != std::string::npos)
        copy.replace(dot, 1, std::localeconv()->decimal_point);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || std::isinf(value))  // beyond the float range
        return std::nullopt;
    return value;
}

}  // namespace engine
